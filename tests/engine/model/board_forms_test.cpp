// The reference board's real form set and the setup data that the form compiler makes from it.
#include <algorithm>

#include "board/forms/main_forms.h"
#include "engine/base/defaults.h"
#include "engine/base/save.h"
#include "engine/model/conditions.h"
#include "engine/model/form_set_parser.h"
#include "engine/model/special_controls.h"
#include "platform/base/text.h"
#include "tests/engine/fake_upper_layers.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/engine/model_fixture.h"

namespace {

// Two digits per byte, so an empty default prints as nothing while a zero byte prints as 00.
std::string Hex(ByteView bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += Format("%02x", byte);
  return text;
}

// A line for each page and control, without what only built-in controls have: keys and access.
std::vector<std::string> DescribeModel() {
  // The access level fills two bits, which are masked out of the flags printed below; a control
  // parsed from a package would otherwise differ from the built-in one.
  constexpr uint32_t kAccessBits = 3 << ControlRecord::kAccessShift;
  std::vector<std::string> lines;
  // Page 0 has no record, so the walk starts at 1 and ends at the first number without one.
  for (size_t number = 1; const PageRecord* page = GetPageRecord(number); ++number) {
    EXPECT_EQ(page->page_number, number);
    lines.push_back(Format("form %d title %d parent %d flags %x", page->form_id, page->title_token,
                           page->parent_page, page->flags));
    for (const ControlRecord& c : page->controls) {
      const VariableRecord& variable = Model().variables[c.variable_index];
      const uint16_t help = c.type == ControlType::Subtitle ? 0 : c.help_token;
      lines.push_back(Format(
          "form %d type %d question %d prompt %d help %d flags %x to %d value %s+%d:%d "
          "conditions %d special %x defaults %a %a",
          page->form_id, c.type, c.question_id, c.prompt_token, help, c.flags & ~kAccessBits,
          c.dest_page, variable.name, c.value_offset, c.value_width, c.conditions.size(),
          GetSpecialControlParameter(c), Hex(c.standard_default), Hex(c.manufacturing_default)));
    }
  }
  return lines;
}

class BoardFormsTest : public ModelTest {
 protected:
  BoardFormsTest() {
    // With the stored variable gone, the steps below run as on a new machine; one test reads back
    // the 450 bytes that exist afterwards.
    firmware.variables.Erase(kSetupName, kSetupGuid);
    EXPECT_EQ(UnpackSetupDataHeader(ReadBuiltFile("generated/forms/setup_forms.data")),
              Status::Success);
    EXPECT_EQ(forms.Start(package_list), Status::Success);
  }

  const Bytes package_list = ReadBuiltFile("generated/forms/setup_forms.hii");
  MainForms forms;
};

TEST_F(BoardFormsTest, TheBuiltInPagesAreWhatParsingGives) {
  EnterSetup();
  const auto built_in = DescribeModel();
  // A key other than 0 marks a built-in control. Without this check and its opposite below, both
  // sides of the comparison could come from the same source.
  ASSERT_NE(GetPageControl(1, 0)->key, 0);
  EXPECT_EQ(GetPageRecord(1)->form_id, FormId::Root);
  EnterSetup();
  EXPECT_EQ(DescribeModel(), built_in);

  // An extra default store goes in just before the closing End opcode, so it is still inside the
  // form set. It adds no page and no control, but the package no longer has the bytes that the
  // built-in pages were made from, which forces a parse.
  Bytes longer = ToVector(FindFormsPackage(package_list).subspan(sizeof(efi::HiiPackageHeader)));
  const Bytes extra = Opcode(ifr::Op::DefaultStore, uint16_t{0}, uint16_t{0x4000});
  longer.insert(longer.end() - ifr::kHeaderSize, extra.begin(), extra.end());
  firmware.hii.Update(
      forms.Package(),
      HiiPackageList(kMainFormSetGuid, {HiiPackage(efi::HiiPackageType::Forms, longer)}));
  EnterSetup();
  const auto parsed = DescribeModel();
  ASSERT_EQ(GetPageControl(1, 0)->key, 0);
  ASSERT_EQ(parsed.size(), built_in.size());
  for (size_t i = 0; i < parsed.size(); ++i) EXPECT_EQ(parsed[i], built_in[i]);
  EXPECT_EQ(firmware.debug_text, "");
}

TEST_F(BoardFormsTest, ANewMachineHoldsTheDefaultsAndCanSaveThem) {
  const Bytes created = Stored(VariableIndex::Setup);
  ASSERT_EQ(created.size(), 450u);
  EnterSetup();
  // Overwrites each Setup value with a pattern, so a control that the defaults do not reach would
  // keep 0xEE and make the saved variable differ from the created one.
  ForEachControl([](const ControlRecord& control) {
    if (control.variable_index == VariableIndex::Setup && control.value_width > 0)
      SetControlValue(control, Bytes(control.value_width, 0xEE));
  });

  LoadDefaultValues(Values().optimized_defaults);
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
  EXPECT_EQ(Stored(VariableIndex::Setup), created);
  EXPECT_EQ(Stored(*FindResetFlagVariable()), Bytes({1, 0}));
  EXPECT_TRUE(std::ranges::none_of(Model().pages, CheckInconsistentIf));
}

}  // namespace
