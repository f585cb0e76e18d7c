/*
 * Checks the easing curves as plain functions, then the stored curve-and-mode pair that picks one
 * of them. The pair is built directly, from two bytes or from template fields, and function()
 * turns it into a curve, compared here by address. Values outside the known ranges matter most:
 * they must give a usable curve and still be written back as they were read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SerializedEasing.h"

namespace {
using engine::Ease;
using engine::SerializedEasing;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExceptPunch) {
  // Covers 12 curves in 3 modes, 36 pairs. Curve 1 is Punch, a swing that returns to 0, hence the
  // separate end value.
  for (int c = 0; c <= 11; ++c)
    for (int m = 0; m <= 2; ++m) {
      SCOPED_TRACE(testing::Message() << "curve " << c << " mode " << m);
      Ease::Function f = Ease::Get(static_cast<Ease::Curve>(c), static_cast<Ease::Mode>(m));
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f(0.0f), 0.0f);
      EXPECT_EQ(f(1.0f), c == 1 ? 0.0f : 1.0f);
      EXPECT_TRUE(std::isfinite(f(0.37f)));
    }
}

TEST(Ease, ModesHaveTheirShapes) {
  // In starts slow, out starts fast, in-out is symmetric about the middle.
  for (Ease::Curve c : {Ease::Curve::Quadratic, Ease::Curve::Cubic, Ease::Curve::Quartic, Ease::Curve::Quintic,
                        Ease::Curve::Sinusoidal, Ease::Curve::Exponential, Ease::Curve::Circular}) {
    SCOPED_TRACE(static_cast<int>(c));
    // At a quarter of the time the quadratic pair, for example, gives 0.0625 for in and 0.4375 for
    // out, on either side of the straight line's 0.25.
    EXPECT_LT(Ease::Get(c, Ease::Mode::In)(0.25f), 0.25f);
    EXPECT_GT(Ease::Get(c, Ease::Mode::Out)(0.25f), 0.25f);
    Ease::Function io = Ease::Get(c, Ease::Mode::InOut);
    EXPECT_NEAR(io(0.5f), 0.5f, 1e-4f);
    EXPECT_NEAR(io(0.2f) + io(0.8f), 1.0f, 1e-4f);
  }
  EXPECT_LT(Ease::BackIn(0.2f), 0.0f);   // pulls back before leaving
  EXPECT_GT(Ease::BackOut(0.8f), 1.0f);  // overshoots before arriving
  // Punch swings to both sides of zero: high at 0.07 and already negative at 0.2.
  EXPECT_GT(Ease::Punch(0.07f), 0.5f);
  EXPECT_LT(Ease::Punch(0.2f), 0.0f);
}

TEST(SerializedEasing, LinearAndPunchIgnoreTheType) {
  EXPECT_EQ(SerializedEasing(Ease::Curve::Linear, Ease::Mode::Out).function(), &Ease::Linear);
  EXPECT_EQ(SerializedEasing(Ease::Curve::Punch, Ease::Mode::In).function(), &Ease::Punch);
  // Mode 9 does not exist, but Punch has a single shape, so the mode is not looked at.
  EXPECT_EQ(SerializedEasing(Ease::Curve::Punch, static_cast<Ease::Mode>(9)).function(), &Ease::Punch);
}

TEST(SerializedEasing, TypesPickInOutAndInOutWithAnyOtherValueAsInOut) {
  EXPECT_EQ(SerializedEasing(Ease::Curve::Cubic, Ease::Mode::In).function(), &Ease::CubicIn);
  EXPECT_EQ(SerializedEasing(Ease::Curve::Elastic, Ease::Mode::Out).function(), &Ease::ElasticOut);
  EXPECT_EQ(SerializedEasing(Ease::Curve::Quintic, Ease::Mode::InOut).function(), &Ease::QuinticInOut);
  EXPECT_EQ(SerializedEasing(Ease::Curve::Bounce, static_cast<Ease::Mode>(7)).function(), &Ease::BounceInOut);
}

TEST(SerializedEasing, TwoByteFormRoundTripsAndReadsUnknownFunctionsAsSinusoidal) {
  std::vector<std::uint8_t> bytes;
  SerializedEasing(Ease::Curve::Back, Ease::Mode::Out).Serialize(bytes);
  // The curve's number comes first, then the mode's: Back is 3 and Out is 1.
  ASSERT_EQ(bytes, (std::vector<std::uint8_t>{3, 1}));
  EXPECT_EQ(SerializedEasing(bytes), SerializedEasing(Ease::Curve::Back, Ease::Mode::Out));

  // 12 is the first number past the last curve, 11. The mode still counts for such a curve, and 5
  // falls back to in-out as it does for known ones.
  const std::uint8_t past[][2] = {{12, 0}, {12, 1}, {12, 2}, {255, 5}};
  const Ease::Function want[] = {&Ease::SinusoidalIn, &Ease::SinusoidalOut, &Ease::SinusoidalInOut,
                                 &Ease::SinusoidalInOut};
  for (int i = 0; i < 4; ++i) {
    SerializedEasing e{std::span<const std::uint8_t>(past[i], 2)};
    EXPECT_EQ(e.function(), want[i]) << i;
    std::vector<std::uint8_t> again;
    e.Serialize(again);
    EXPECT_EQ(again, (std::vector<std::uint8_t>{past[i][0], past[i][1]}));  // kept as stored
  }

  // Fewer than two bytes give the default easing, not a half-read one.
  const std::uint8_t one[] = {4};
  EXPECT_EQ(SerializedEasing(std::span<const std::uint8_t>(one, 1)), SerializedEasing());
}

TEST(SerializedEasing, ReadsNamesOrNumbersFromTemplates) {
  auto json = nlohmann::json::parse(R"({"a": {"easingFunction": "Bounce", "easingType": 1},
                                        "b": {"easingFunction": "Wobbly"}})");
  engine::Fields fields(json, "Templates/Mover.json");
  SerializedEasing a;
  a.Deserialize(fields.Child("a"));
  EXPECT_EQ(a, SerializedEasing(Ease::Curve::Bounce, Ease::Mode::Out));

  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  // Starts from a value other than the default, so the check below can tell "left unchanged" from
  // "reset". The unknown name and the absent type must both leave it alone.
  SerializedEasing b(Ease::Curve::Cubic, Ease::Mode::Out);
  b.Deserialize(fields.Child("b"));
  EXPECT_EQ(b, SerializedEasing(Ease::Curve::Cubic, Ease::Mode::Out));
  ASSERT_FALSE(engine::Log::Captured().empty());
  EXPECT_NE(engine::Log::Captured().back().find("Templates/Mover.json"), std::string::npos);
  EXPECT_NE(engine::Log::Captured().back().find("easingFunction"), std::string::npos);
  engine::Log::SetCapture(false);
}

}  // namespace
