// The watch list from the first bytes of the watch-list file.
#include "app/watch/watchList.h"

#include "app/ui/programFiles.h"
#include "text/dataFileText.h"
#include "text/gbk.h"

namespace {

// The length of the longest prefix of `text` that keeps within both bounds.
std::size_t loadableLength(std::string_view text) {
  std::size_t layout = 0;  // squared lengths of the paragraphs before `paragraphStart`
  std::size_t paragraphStart = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = gbkCharacterLength(text, end);
    const std::size_t next = end + length;
    const std::size_t paragraph = next - paragraphStart;
    if (next > WatchListBoundBytes || layout + paragraph * paragraph > WatchListLayoutBound) break;
    end = next;
    // CR LF, a lone CR and a lone LF each end a paragraph.
    const char last = text[end - 1];
    if (last == '\n' || (last == '\r' && (end == text.size() || text[end] != '\n'))) {
      layout += paragraph * paragraph;
      paragraphStart = end;
    }
  }
  return end;
}

}  // namespace

WatchList watchListFromBytes(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  const std::size_t length = loadableLength(text);
  WatchList list;
  list.text = std::string(text.substr(0, length));
  list.cut = length < text.size();
  return list;
}

WatchList readWatchList() {
  // Saved as GBK, or as UTF-8 or UTF-16 by today's editors: the box gets GBK text either way. The
  // bound applies to the file's bytes as well, so that a longer file is never read whole.
  const FileStamp stamp = programFileStamp(WatchListFile);
  std::string bytes = readProgramFile(WatchListFile, WatchListBoundBytes + 1);
  const bool more = bytes.size() > WatchListBoundBytes;
  if (more) bytes.resize(WatchListBoundBytes);
  const DataFileEncoding encoding = dataFileEncoding(bytes);
  const std::string text = dataFileText(bytes);
  WatchList list = watchListFromBytes(text);
  list.cut = list.cut || (more && text.find('\0') == std::string::npos);
  list.encoding = encoding;
  list.stamp = stamp;
  return list;
}
