// The common controls library loaded at run time: the list view class is there once it is asked for,
// and an image list made through it takes images.
#include "listview/commonControls.h"

#include <gtest/gtest.h>

#include "text/win32Handles.h"

namespace {

TEST(CommonControls, TheListViewClassAndImageListsComeFromTheLoadedLibrary) {
  ASSERT_TRUE(initCommonControls(ICC_LISTVIEW_CLASSES));
  WNDCLASSEXW listClass{};
  listClass.cbSize = sizeof listClass;
  EXPECT_TRUE(GetClassInfoExW(nullptr, WC_LISTVIEWW, &listClass));

  ImageList images(createImageList(16, 16, ILC_COLOR32, 1, 1));
  ASSERT_TRUE(images);
  const GdiObject<HBITMAP> bitmap(CreateBitmap(16, 16, 1, 32, nullptr));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(addToImageList(images.get(), bitmap.get(), nullptr), 0);
  EXPECT_EQ(ImageList_GetImageCount(images.get()), 1);
  images.reset();
  EXPECT_FALSE(images);
}

}  // namespace
