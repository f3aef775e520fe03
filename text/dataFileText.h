// dataFileText: the bytes of one of the program's own data files ("精灵数据.txt", "特别关注.txt") as the
// program's GBK text, whichever of today's encodings an editor saved them in.
//
//   - UTF-8 with a byte-order mark (EF BB BF): converted; each byte of a malformed sequence becomes "?".
//   - UTF-16 with a byte-order mark, little-endian (FF FE) or big-endian (FE FF): converted; an odd
//     last byte is dropped, an unpaired surrogate becomes "?".
//   - UTF-8 without a mark: converted when the whole text is well-formed UTF-8 and holds at least one
//     character of three or four bytes (U+0800 and above, where all Chinese characters lie).
//   - Anything else is GBK already and is given back byte for byte.
// Characters that GBK lacks become "?", as everywhere in the program.
//
// Why not every well-formed UTF-8 text: GBK text is almost never well-formed UTF-8, but when every
// character of a short text has a lead byte C2-DF and a second byte 80-BF it is: "谢谢" (D0 BB D0 BB)
// reads as two Cyrillic letters, and about one Chinese character in six of the common ones has that
// form, so a watch list of one short name would often be misread. Such a text is always valid GBK as
// well, while a UTF-8 file for this program names creatures in Chinese, which takes three bytes a
// character. A UTF-8 file whose only non-ASCII characters lie below U+0800 (accented Latin, Greek,
// Cyrillic) needs its byte-order mark, which Notepad writes anyway when asked for "UTF-8 with BOM".
#pragma once

#include <string>
#include <string_view>

enum class DataFileEncoding { Gbk, Utf8WithMark, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The encoding the rules above find in `bytes`.
DataFileEncoding dataFileEncoding(std::string_view bytes);

// `bytes` as GBK text by those rules (without the byte-order mark). GBK bytes come back as they are,
// without a copy, so that a large file is not held twice.
std::string dataFileText(std::string bytes);
