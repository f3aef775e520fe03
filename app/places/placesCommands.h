// The submenu "收藏地点" of the system menu and of the result list's context menu: 收藏当前中心…, one
// item per favourite place, 设为启动中心, 恢复默认启动中心, 删除收藏….
#pragma once

#include <string_view>

inline constexpr std::string_view PlacesMenuText = "收藏地点";
inline constexpr std::string_view AddPlaceText = "收藏当前中心…";
inline constexpr std::string_view NoPlacesText = "（还没有收藏）";
inline constexpr std::string_view SetStartCentreText = "设为启动中心";
inline constexpr std::string_view ResetStartCentreText = "恢复默认启动中心";
inline constexpr std::string_view DeletePlaceText = "删除收藏…";

void registerPlacesCommands();
