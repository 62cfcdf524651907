#include "engine/strings/hii_strings.h"
#include "engine/base/engine_state.h"
#include "engine/post/sign_on.h"
#include "engine/strings/colour_escape.h"
#include "engine/strings/languages.h"
#include "engine/strings/numbers.h"
#include "engine/strings/string_tokens.h"
#include "platform/base/text.h"
#include "platform/protocols/firmware_version.h"
#include "tests/fixtures/engine/engine_fixture.h"

namespace {

class Strings : public EngineTest {
 protected:
  void SetGlobal(std::u16string_view name, std::string_view text) {
    firmware.variables.Set(name, efi::kGlobalVariableGuid, TerminatedBytes(text));
  }

  const std::u16string long_text = std::u16string(300, u'x');
  const efi::HiiHandle package =
      firmware.hii.Add(HiiPackageList({}, {HiiStringPackage("de-DE", {{1, u"de"}, {2, u"nur"}}),
                                           HiiStringPackage("en-US", {{1, u"en"}, {3, long_text}}),
                                           HiiStringPackage("fr-FR", {{1, u"fr"}})}));
};

TEST_F(Strings, AMissingLanguageFallsBack) {
  EXPECT_EQ(GetHiiString(package, 1), u"en");
  EXPECT_EQ(GetHiiString(package, 1, "fr-CA"), u"fr");
  EXPECT_EQ(GetHiiString(package, 1, "ko-KR"), u"en");
  EXPECT_EQ(GetHiiString(package, 2, "fr-FR"), u"nur");
  EXPECT_EQ(GetHiiString(package, 3), long_text);
  EXPECT_FALSE(GetHiiString(package, 4));

  SetGlobal(u"PlatformLang", "fr-" + std::string(100, 'x'));
  EXPECT_EQ(GetHiiString(package, 1, "ko-KR"), u"fr");
  EXPECT_EQ(GetHiiString(package, 1), u"fr");
  EXPECT_EQ(Hii().platform_language_cache.size(), 39U);
}

TEST_F(Strings, ANewStringHasOneTokenInEveryLanguageThatThePackageHas) {
  SetGlobal(u"PlatformLangCodes", "ko-KR;en-US;ja-JP;fr-FR");
  BuildLanguageList();
  const uint16_t token = NewStringAllLanguages(package, u"new");
  EXPECT_EQ(firmware.hii.String(package, token, "en-US"), u"new");
  EXPECT_EQ(firmware.hii.String(package, token, "fr-FR"), u"new");
  EXPECT_EQ(SetHiiString(package, token, "ko-KR", u"x"), kNoToken);
}

TEST_F(Strings, AnInternedTextIsWrittenInEachLanguageOnceItIsRead) {
  SetGlobal(u"PlatformLangCodes", "de-DE;en-US;fr-FR");
  BuildLanguageList();
  Hii().platform_language_cache = "de-DE";
  const uint16_t token = InternString(package, u"link");
  EXPECT_EQ(firmware.hii.String(package, token, "de-DE"), u"link");
  EXPECT_EQ(firmware.hii.String(package, token, "en-US"), u"link");
  EXPECT_EQ(firmware.hii.String(package, token, "fr-FR"), u"");

  Hii().platform_language_cache = "fr-FR";
  WriteInternedStringsInCurrentLanguage();
  EXPECT_EQ(firmware.hii.String(package, token, "fr-FR"), u"link");
  EXPECT_EQ(InternString(package, u"link"), token);
  const uint16_t later = InternString(package, u"later");
  for (const char* language : {"de-DE", "en-US", "fr-FR"}) {
    EXPECT_EQ(firmware.hii.String(package, later, language), u"later") << language;
  }
}

TEST_F(Strings, TheLanguageListIsReadAgainWhenItsCodesChange) {
  SetGlobal(u"PlatformLangCodes", "de-DE;en-US");
  const size_t strings = firmware.hii.StringCount(Engine().engine_hii_handle);
  const size_t reads = firmware.hii.strings_read;
  BuildLanguageList();
  // A boot that never shows the names neither reads them nor writes them into the package.
  EXPECT_EQ(firmware.hii.StringCount(Engine().engine_hii_handle), strings);
  EXPECT_EQ(firmware.hii.strings_read, reads);
  const uint16_t english = LanguageNameToken(Languages()[1]);
  BuildLanguageList();
  ASSERT_EQ(Languages().size(), 2U);
  EXPECT_EQ(LanguageNameToken(Languages()[1]), english);

  SetGlobal(u"PlatformLangCodes", "en-US;fr-FR");
  BuildLanguageList();
  ASSERT_EQ(Languages().size(), 2U);
  EXPECT_EQ(Languages()[0].code, "en-US");
  EXPECT_EQ(LanguageNameToken(Languages()[0]), english);
  EXPECT_EQ(Languages()[1].code, "fr-FR");
  EXPECT_EQ(GetHiiString(kEnginePackage, LanguageNameToken(Languages()[1])), Languages()[1].name);
}

TEST_F(Strings, TheVersionLineTakesThePlatformsVersionIfItIsWhole) {
  static const char* version;
  const FirmwareVersionProtocol platform{
      .GetText = [](FirmwareVersionProtocol*, uint32_t, const char** text) EFIAPI {
        *text = version;
        return Status::Success;
      }};
  firmware.handles.Add(platform);
  version = "3.05.0042.2031";
  EXPECT_EQ(FormatVersionString(u"%X %X %X %X"), u"3 5 42 2031");
  version = "3.05.0042.203";
  BuildLanguageList();
  UpdateTitleStrings();
  const size_t asked = firmware.hii.languages_asked;
  const size_t written = firmware.hii.strings_written;
  UpdateTitleStrings();
  EXPECT_EQ(EngineString(StringId::VersionLine), u"Version 2.17.1246. Copyright (C) 2019");
  EXPECT_TRUE(EngineString(StringId::Title).ends_with(u"2019"));
  // Filled in once, in every language; the texts are not written again.
  EXPECT_EQ(written, 2 * Languages().size());
  EXPECT_EQ(firmware.hii.strings_written, written);
  // The engine's own package keeps its languages; another driver's may change them.
  EXPECT_EQ(firmware.hii.languages_asked, asked);
  SetHiiString(package, 1, "fr-FR", u"un");
  SetHiiString(package, 1, "fr-FR", u"une");
  EXPECT_EQ(firmware.hii.languages_asked, asked + 2);
}

TEST(ColourEscapes, AreParsedOnlyWhenTheyEndInTime) {
  ColourEscape escape;
  EXPECT_EQ(ParseColourEscape(u"\x1B[1;31mx", escape), 6U);
  EXPECT_EQ(ParseColourEscape(u"\x1B[m", escape), 2U);
  EXPECT_EQ(ParseColourEscape(u"\x1B[0;31", escape), 0U);
  EXPECT_EQ(ParseColourEscape(u"\x1B[0;31;44;5m", escape), 0U);
  EXPECT_EQ(std::tuple(escape.first, escape.second, escape.last), std::tuple(1, 0xFF, 31));
}

TEST(TypedNumbers, EndAtTheFirstOtherCharacter) {
  EXPECT_EQ(ParseNumber(u"-12", NumberBase::SignedDecimal), uint64_t{0} - 12);
  EXPECT_EQ(ParseNumber(u"-12", NumberBase::Decimal), 0U);
  EXPECT_EQ(ParseNumber(u"1F", NumberBase::Decimal), 1U);
  EXPECT_EQ(ParseNumber(u"1fg1", NumberBase::Hexadecimal), 31U);
}

}  // namespace
