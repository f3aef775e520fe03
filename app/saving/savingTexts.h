// The texts of saving the watch list: the command, the questions before a write and the answers after
// it. The window tests compare the boxes against them.
#pragma once

#include <string_view>

inline constexpr std::string_view SaveWatchListText = "保存关注列表";

// Closing the window while the box holds edits that were not saved (是/否/取消).
inline constexpr std::string_view SaveBeforeClosingText = "特别关注已修改，是否保存？";

// Before writing: the file was cut when read; it changed on disk since; the text has characters that
// GBK lacks.
inline constexpr std::string_view CutFileText =
    "特别关注.txt 读入时超过16KB，只载入了前面一部分。保存会丢掉其余部分。\r\n仍要保存吗？";
inline constexpr std::string_view ChangedOnDiskText =
    "特别关注.txt 在读入后被其他程序修改过。\r\n要用框中的内容覆盖它吗？";
inline constexpr std::string_view NotInGbkText =
    "关注列表中有GBK编码无法保存的字符。\r\n要把特别关注.txt 保存为带标记的UTF-8吗？（选“否”则不保存）";

// After a write.
inline constexpr std::string_view SavedText = "特别关注.txt 已保存";
inline constexpr std::string_view ReadOnlyText =
    "特别关注.txt 或它所在的文件夹是只读的，无法保存。\r\n关注列表仍在框中，没有丢失。";
inline constexpr std::string_view LockedText =
    "特别关注.txt 正被其他程序占用，无法保存。\r\n关注列表仍在框中，没有丢失。";
inline constexpr std::string_view NoRoomText = "磁盘已满，无法保存特别关注.txt。\r\n关注列表仍在框中，原文件没有改动。";
inline constexpr std::string_view FailedText = "无法保存特别关注.txt。\r\n关注列表仍在框中，原文件没有改动。";
