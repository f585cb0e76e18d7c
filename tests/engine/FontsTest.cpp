// System fonts through fontconfig: the DejaVu faces by their own names, and a name no font has
// falls back to the closest installed one with a single warning.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"

namespace {
using engine::Fonts;
using engine::Log;

TEST(Fonts, DejaVuFacesAreFoundByTheirOwnNames) {
  struct Case {
    const char* name;
    const char* family;
    const char* style;
  };
  for (const Case& c : {Case{"DejaVuSans", "DejaVu Sans", "Book"}, Case{"DejaVuSans-Bold", "DejaVu Sans", "Bold"},
                        Case{"DejaVuSansMono", "DejaVu Sans Mono", "Book"}}) {
    TTF_Font* font = Fonts::Get(c.name, 20);
    ASSERT_NE(font, nullptr) << c.name;
    EXPECT_EQ(std::string(TTF_FontFaceFamilyName(font)), c.family) << c.name;
    EXPECT_EQ(std::string(TTF_FontFaceStyleName(font)), c.style) << c.name;
  }
}

TEST(Fonts, AnUnknownNameDrawsWithTheClosestFontAndWarnsOnce) {
  Log::SetCapture(true);
  Log::ClearCaptured();
  const int warnings = Log::WarningCount();
  TTF_Font* font = Fonts::Get("NoSuchFontAnywhere", 18);
  TTF_Font* again = Fonts::Get("NoSuchFontAnywhere", 24);
  ASSERT_NE(font, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Log::WarningCount(), warnings + 1);
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_NE(Log::Captured().front().find("NoSuchFontAnywhere"), std::string::npos);
  Log::SetCapture(false);
}

}  // namespace
