// Capitals of the labels that show their text upper-cased, in every language the game ships.
#include <gtest/gtest.h>

#include "ui/TranslateText.h"

TEST(TranslateText, UpperCasesAsciiAndAccentedLatinLettersAndKeepsTheRest) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Next", "NEXT"},
      {"Récupérer", "RÉCUPÉRER"},
      {"Niveau supérieur !", "NIVEAU SUPÉRIEUR !"},
      {"ça, où, été, cœur, ÿ", "ÇA, OÙ, ÉTÉ, CŒUR, Ÿ"},
      {"Größe über", "GRÖßE ÜBER"},
      {"a\xC3", "A\xC3"},
      {"à÷þ", "À÷Þ"},
      {"ÀÉ", "ÀÉ"},
      {"続ける", "続ける"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslateText::Upper(c.in), c.out) << c.in;
}
