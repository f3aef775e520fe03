// The two small dialogs of the favourite places, owned by the main window: the name of a new place, and
// the place to delete. Each is modal and gives nothing when the user cancels it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view AddPlaceCaption = "收藏当前中心";
inline constexpr std::string_view DeletePlaceCaption = "删除收藏";

// The name typed (UTF-8, spaces at either end taken off), the box showing `offeredUtf8` at first; never
// an empty name.
std::optional<std::string> askPlaceName(const std::string& offeredUtf8);

// The index of the place chosen among `namesUtf8`.
std::optional<std::size_t> askPlaceToDelete(const std::vector<std::string>& namesUtf8);
