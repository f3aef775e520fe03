// The form names of the main window's controls, each declared once here and used by name everywhere.
//
// A FormName is made only explicitly, so a control operation cannot be handed a bare text: a misspelt
// name does not compile instead of silently naming no control.
#pragma once

#include <string_view>

class FormName {
 public:
  explicit constexpr FormName(std::string_view text) : text_(text) {}
  constexpr std::string_view text() const { return text_; }
  friend constexpr bool operator==(const FormName& a, const FormName& b) { return a.text_ == b.text_; }

 private:
  std::string_view text_;  // always a literal: the name lives as long as the program
};

inline constexpr FormName StatusLabel{"标签1"};
inline constexpr FormName LongitudeLabel{"标签2"};
inline constexpr FormName LatitudeLabel{"标签3"};
inline constexpr FormName WatchListLabel{"标签4"};
inline constexpr FormName LatitudeEdit{"编辑框1"};
inline constexpr FormName LongitudeEdit{"编辑框2"};
inline constexpr FormName WatchListEdit{"编辑框3"};
inline constexpr FormName ScanButton{"按钮1"};
inline constexpr FormName UpButton{"按钮2"};
inline constexpr FormName DownButton{"按钮3"};
inline constexpr FormName LeftButton{"按钮4"};
inline constexpr FormName RightButton{"按钮5"};
inline constexpr FormName CentreButton{"按钮6"};
inline constexpr FormName NavigationBox{"分组框1"};
inline constexpr FormName ResultList{"超级列表框1"};

// Every control of the main window.
inline constexpr FormName AllControls[] = {StatusLabel,   LongitudeLabel, LatitudeLabel, WatchListLabel, LatitudeEdit,
                                           LongitudeEdit, WatchListEdit,  ScanButton,    UpButton,       DownButton,
                                           LeftButton,    RightButton,    CentreButton,  NavigationBox,  ResultList};

// The five navigation buttons, 按钮2 to 按钮6 in order.
inline constexpr FormName NavigationButtons[] = {UpButton, DownButton, LeftButton, RightButton, CentreButton};

// The six scan controls that a scan locks, 按钮1 to 按钮6 in order.
inline constexpr FormName ScanControls[] = {ScanButton, UpButton, DownButton, LeftButton, RightButton, CentreButton};
