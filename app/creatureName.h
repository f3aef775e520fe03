// lookupCreatureName: a creature ID from the map-data reply to its name, from "精灵数据.txt".
#pragma once

#include <string>
#include <string_view>

// The name of the first line of the creature data file whose ID field contains `creatureId`; the ID
// itself, after the box "查询无此变量", when no line does. The file is read anew on every call.
std::string lookupCreatureName(std::string_view creatureId);
