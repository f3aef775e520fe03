// The favourite places of this run and the start-up centre: what the 收藏地点 commands do.
//
// The places are read from the settings at start-up and put back into them at every change, so that
// the settings file has them a second later (app/keptChoices.h). Choosing a place puts its two texts
// into the coordinate boxes and scans, as "◎" does with the default centre. The start-up centre, when
// set, is what the boxes hold when the program starts, instead of the default texts; "◎" still goes
// to the default centre.
#pragma once

#include <string_view>
#include <vector>

#include "app/places/favouritePlaces.h"

// Texts of the messages.
inline constexpr std::string_view TooManyPlacesText = "最多只能收藏100个地点，请先删除一些。";
inline constexpr std::string_view BadCentreText = "坐标框中的内容不是有效的纬度和经度，无法收藏或设为启动中心。";

// Start-up: the places from the settings, and the start-up centre into the boxes when one is kept.
// A place or centre with faults counts as a fault of the file.
void restorePlaces();

const std::vector<FavouritePlace>& favouritePlaces();

// 收藏当前中心…: asks a name (offering the two coordinates) and adds the boxes' centre.
void addCurrentCentre();
// The place at `index`: its coordinates into the boxes, then a scan.
void choosePlace(std::size_t index);
// 删除收藏…: asks which and deletes it.
void deletePlace();
// 设为启动中心: the boxes' centre. 恢复默认启动中心: the default texts again.
void setStartCentre();
void resetStartCentre();
bool startCentreKept();

// Tests only: forgets the places and the start-up centre of this run.
void forgetPlacesForTests();
