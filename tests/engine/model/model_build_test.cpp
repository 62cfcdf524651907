/*
 * Checks how the setup model is made from the built-in data image and from the form packages that
 * drivers install, and how conditions and expressions then work on it. Tests compose forms with
 * FormBuilder, add them to setup_data as built-in pages, install them through a fake driver, or do
 * both. EnterSetup comes after those steps and builds the model, which is then read through page
 * records, questions and stored variables. A control key of 0 tells a parsed control from a
 * built-in one.
 */
#include "engine/model/model_build.h"

#include <cstring>

#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/save.h"
#include "engine/boot/boot_conditions.h"
#include "engine/boot/boot_flow.h"
#include "engine/model/conditions.h"
#include "engine/model/hii_packages.h"
#include "engine/model/option_lists.h"
#include "platform/base/firmware.h"
#include "platform/base/format.h"
#include "platform/base/pool.h"
#include "tests/engine/fake_upper_layers.h"
#include "tests/fixtures/engine/model_fixture.h"

using ifr::Op;

namespace {

class ModelBuildTest : public ModelTest {
 protected:
  // Class 1, subclass 0, with two pages: form 10001 holds one link, and that link leads to form
  // 10004. In a model the two forms take neighbouring page numbers, so the link on page 6 leads to
  // page 7.
  static FormBuilder TwoForms(const Guid& guid) {
    FormBuilder forms(guid, u"Two forms");
    forms.Class(1, 0).Form(10001, u"Top").Ref({.id = 1}, 10004).Form(10004, u"Below");
    return forms;
  }

  // Builds a form with one text inside the given conditions, listed from the outermost to the
  // innermost, and returns what the engine makes of that text.
  ConditionResult ResultUnder(const std::vector<std::pair<Op, bool>>& conditions) {
    FormBuilder forms(kTestFormSet, u"Test");
    forms.Form(1, u"Main");
    Bytes nest = Opcode(Op::Text, Bytes(6));
    // Walks backwards because each round wraps what is there already. For a true GrayOutIf
    // followed by a false SuppressIf, the text first goes into the SuppressIf and the result then
    // into the GrayOutIf.
    for (auto level = conditions.rbegin(); level != conditions.rend(); ++level) {
      // NoSubmitIf carries the token of its message, here 0; the other conditions have no operand
      // besides their expression.
      const Bytes head =
          level->first == Op::NoSubmitIf ? Opcode(level->first, uint16_t{0}) : Opcode(level->first);
      nest = Scoped(head, Sequence({level->second ? expr::True() : expr::False(), nest}));
    }
    driver.Install(forms.Raw(nest));
    EnterSetup();
    const ConditionResult result = EvaluateControlConditions(*GetPageControl(1, 0));
    // The form set must go before the next call installs its own under the same GUID.
    driver.Remove();
    return result;
  }
};

TEST_F(ModelBuildTest, LoadsTheSectionWithTheRightGuid) {
  const auto add_section = [&](const Guid& guid, const Bytes& data) {
    firmware.firmware_volume.AddSection(kFakeImageFile, efi::SectionType::FreeformSubtypeGuid,
                                        Sequence({ToVector(BytesOf(guid)), data}));
  };
  const Bytes image = setup_data.AddFormSet(TwoForms(kMainFormSetGuid)).Build();
  // A section of the same type but with another GUID comes first, so the search has to compare
  // GUIDs and go on past it.
  add_section(kTestFormSet, {1, 2, 3});
  EXPECT_EQ(LoadSetupData(ImageHandle()), Status::NotFound);
  add_section(kSetupDataSectionGuid, image);
  ASSERT_EQ(LoadSetupData(ImageHandle()), Status::Success);

  EXPECT_EQ(GetPageRecord(0), nullptr);
  EXPECT_EQ(FindPageByClass(1, 0, 10004), 2);
  // Cuts the image at every 97th length from 0 up; each shorter piece must be refused, wherever
  // the cut falls.
  for (size_t size = 0; size < image.size(); size += 97)
    EXPECT_FALSE(ParseSetupData(ByteView(image).first(size)));
}

TEST_F(ModelBuildTest, CorruptPagesKeepSetupClosedButNotTheBoot) {
  // The four bytes at this offset hold the place of the page list. The store below follows them
  // and overwrites the start of the list, after which the image no longer matches its seal.
  constexpr size_t kPageListField = 44;
  Bytes image = setup_data.AddFormSet(TwoForms(kMainFormSetGuid)).Build();
  StoreAt(image, *LoadAt<uint32_t>(image, kPageListField), uint32_t{0xFFFF});
  EXPECT_EQ(UnpackSetupDataHeader(image), Status::VolumeCorrupted);
  // Sealed as it is, as a faulty build would.
  SetupDataBuilder::Seal(image);
  // Unpacking now succeeds and the variables are usable, which is what booting needs. The damaged
  // pages are found only when the model is built, and that fails with NotReady.
  ASSERT_EQ(UnpackSetupDataHeader(image), Status::Success);
  EXPECT_FALSE(Model().variables.empty());
  EXPECT_EQ(BuildSetupModel(), Status::NotReady);
  EXPECT_NE(firmware.debug_text.find("corrupt"), std::string::npos);
}

TEST_F(ModelBuildTest, APageWithoutAKnownFormSetHasNoClass) {
  // There are two identities, 0 and 1, so the first page's index 2 lies past the end. The search
  // must pass over that page and return page 2, whose index 1 gives class 1, subclass 0. It must
  // not treat the bad index as the empty identity either, or class 0 would find a page.
  Model().built_in.identities = Model().identities = {{}, {kMainFormSetGuid, 1, 0}};
  Model().built_in.pages = {{{.page_id_index = 2, .form_id = 10004, .page_number = 1}},
                            {{.page_id_index = 1, .form_id = 10004, .page_number = 2}}};
  EXPECT_EQ(FindPageByClass(1, 0, 10004), 2);
  EXPECT_FALSE(FindPageByClass(0, 0, 10004));
}

// The boot flow asks for its page before any model is built, and a form set that has changed since
// the firmware was built moves the built-in pages after it.
TEST_F(ModelBuildTest, TheRequestedPageIsTheOneOfTheBuiltModel) {
  FormBuilder changed(kTestFormSet, u"Changed");
  changed.Form(1, u"One").Form(2, u"Two");
  setup_data.AddFormSet(changed).AddFormSet(TwoForms(kMainFormSetGuid));
  ASSERT_EQ(UnpackSetupDataHeader(setup_data.Build()), Status::Success);
  FakeFormDriver other;
  // The third form is added after the image was built, so the image still knows two. There form
  // 10004 is page 4, after the two changed forms and form 10001; in the built model it is page 5.
  other.Install(changed.Form(3, u"Three"));
  driver.Install(TwoForms(kMainFormSetGuid));

  WriteBootFlowVariable(BootFlowCondition::FirmwareUi);
  RunBootFlowRecord();
  ASSERT_TRUE(Engine().setup_request.Stands());
  // The request was made before this call, so the start page has to be carried over to the new
  // numbering while the model is built.
  EnterSetup();
  const PageRecord* page = GetPageRecord(Engine().setup_start_page);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->form_id, 10004);
  EXPECT_EQ(GetFormSetGuid(*page), kMainFormSetGuid);
}

TEST_F(ModelBuildTest, PagesAfterAChangedFormSetAreRenumbered) {
  FakeFormDriver other;
  setup_data.AddFormSet(TwoForms(kMainFormSetGuid))
      .AddFormSet(TwoForms(kTestFormSet))
      .AddFormSet(TwoForms(kOtherFormSet));
  // One more form than the image knows, so this form set is parsed again and takes three pages
  // instead of two.
  driver.Install(TwoForms(kMainFormSetGuid).Form(3, u"Added"));
  other.Install(TwoForms(kOtherFormSet));
  EnterSetup();

  // Page 0, three pages of the changed form set, two of the one that is not installed and two of
  // the last.
  ASSERT_EQ(Model().pages.size(), 8u);
  for (size_t i = 0; i < Model().pages.size(); ++i) EXPECT_EQ(Model().pages[i].page_number, i);
  EXPECT_EQ(GetPageRecord(1)->flags, 0u) << "a known form set is not attached anywhere";
  EXPECT_EQ(GetPageControl(1, 0)->key, 0);
  EXPECT_EQ(GetPageRecord(4)->handle, nullptr) << "not installed";
  // In the image this link sits on page 5 and leads to page 6. Both numbers move up by one, while
  // the key shows that the page is still the built-in one.
  EXPECT_EQ(GetPageControl(6, 0)->dest_page, 7);
  EXPECT_NE(GetPageControl(6, 0)->key, 0);
  EXPECT_EQ(GetPageRecord(7)->parent_page, 6);
  // All three form sets are known to the image, so none counts as dynamic, not even the one that
  // was parsed.
  EXPECT_EQ(Stored(VariableIndex::DynamicPageCount), Bytes(8));
}

TEST_F(ModelBuildTest, OnlyFormSetsThatGetALinkAreCounted) {
  FakeFormDriver health, other_class, linking;
  driver.Install(TwoForms(kTestFormSet));
  health.Install(TwoForms(ifr::kDriverHealthFormSet));
  other_class.Install(FormBuilder(kMainFormSetGuid, u"Skipped", kOtherFormSet).Form(1, u"Skipped"));
  // The driver's forms are pages 1 and 2 and the health forms 3 and 4. The skipped form set gets
  // no page, so this form is page 5.
  linking.Install(FormBuilder(kOtherFormSet, u"Linking")
                      .Form(1, u"Links")
                      .Ref({.id = 50}, 10001, ifr::kDriverHealthFormSet)
                      .Ref({.id = 51}, 0));
  EnterSetup();

  // The count of 2 covers the driver's form set and this linking one. The health form set has
  // pages too, but it is not attached and is reached only through question 50.
  EXPECT_EQ(Stored(VariableIndex::DynamicPageCount), Bytes({2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GetPageRecord(1)->flags, PageRecord::kDynamicTopLevel | PageRecord::kAttached);
  EXPECT_EQ(firmware.hii.String(driver.handle, GetPageRecord(1)->title_token), u"Two forms");
  EXPECT_EQ(GetPageRecord(3)->flags, PageRecord::kDynamicTopLevel);
  EXPECT_EQ(Question(50).dest_page, 3);
  EXPECT_EQ(GetPageRecord(3)->parent_page, 5);
  // A link to form 0 with no other target stays on its own page.
  EXPECT_EQ(Question(51).dest_page, 5);
}

// Tells the fake drivers apart by the handle in their vendor node.
char16_t* EFIAPI FakePathText(const efi::DevicePathNode* path, bool, bool) {
  constexpr size_t kVendorData = 4;
  uint64_t handle = 0;
  // The handle follows the four-byte node header and need not be aligned there, so it is copied
  // instead of read through a cast pointer.
  std::memcpy(&handle, reinterpret_cast<const uint8_t*>(path) + kVendorData, sizeof(handle));
  // The text must come from the pool, because the caller of this protocol frees it.
  return CopyToPool(Format(u"VenHw(%x)", handle));
}

TEST_F(ModelBuildTest, LinksWithoutAFormIdFindTheirTargetByValueOrByDriver) {
  const efi::DevicePathToText converter{nullptr, FakePathText};
  firmware.handles.Add(converter);
  FakeFormDriver other;
  other.Install(FormBuilder(kOtherFormSet, u"Other").Form(7, u"Elsewhere"));
  // Taken before the forms are built, as the link to this driver has to hold exactly the text that
  // the converter gives for its handle.
  const std::u16string other_path = GetFormSetDevicePath(other.handle)->ToText();

  FormBuilder forms(kTestFormSet, u"Test");
  const auto header = [&](uint16_t id) {
    return Sequence({Opcode(Op::Ref, forms.String(u"Go"), forms.String(u"Help"), id),
                     Bytes(5)});  // No storage, no flags.
  };
  // The reference that a link without a form id takes from its default.
  const auto by_value = [&](uint16_t id, uint16_t question, uint16_t form) {
    // Question id, form id, form set GUID and a zero device path token: 22 bytes, the layout of a
    // reference value.
    const Bytes reference = Sequence({ToVector(BytesOf(question)), ToVector(BytesOf(form)),
                                      ToVector(BytesOf(kTestFormSet)), Bytes(sizeof(uint16_t))});
    Bytes ref = header(id);
    // Opcode wrote the length of its own 8 bytes. With the 5 added ones the link has 13, and a
    // stale length would make the parser read the rest as new opcodes.
    ref[1] = static_cast<uint8_t>(ref.size());
    return Scoped(ref, Opcode(Op::Default, uint16_t{0}, ifr::Type::Ref, reference));
  };
  const auto by_driver = [&](uint16_t id, const std::u16string& path) {
    // Form id 1, then a zero question id and a zero form set GUID, then the token of the path
    // text. The path decides: the link ends on form 7 of the other driver.
    Bytes ref = Sequence({header(id), ToVector(BytesOf(uint16_t{1})), Bytes(2 + sizeof(Guid)),
                          ToVector(BytesOf(forms.String(path)))});
    ref[1] = static_cast<uint8_t>(ref.size());
    return ref;
  };
  forms.Form(1, u"Main")
      .Raw(Sequence({by_value(1, 5, 2), by_value(2, 6, 2), by_driver(3, other_path),
                     by_driver(4, u"PciRoot(0x7)")}))
      .Form(2, u"Target")
      .Numeric({.id = 5});
  driver.Install(forms);
  EnterSetup();

  const uint16_t main = Question(1).page_number;
  EXPECT_EQ(Question(1).dest_page, FindPageByFormId(kTestFormSet, 2));
  EXPECT_EQ(Question(1).ref_question_id, 5);
  EXPECT_EQ(Question(2).dest_page, main) << "no such question";
  // With no question to lead to, the field holds the link's own prompt token.
  EXPECT_EQ(Question(2).ref_question_id, Question(2).prompt_token);
  EXPECT_EQ(Question(3).dest_page, FindPageByFormId(kOtherFormSet, 7));
  EXPECT_EQ(Question(4).dest_page, main) << "no such driver";
}

TEST_F(ModelBuildTest, TheVariableLimitIsReportedAndParsingGoesOn) {
  FormBuilder forms(kTestFormSet, u"Many");
  for (uint16_t id = 1; id <= 245; ++id) forms.EfiVarStore(id, Format("Store%d", id), 1);
  // The question uses the last of the 245 stores, past the limit. That it still shows its default
  // of 4 proves that the opcodes after the failing store were read.
  driver.Install(forms.Form(1, u"Main").Numeric({.id = 1, .store = 245}).Default(4));
  EnterSetup();

  ASSERT_EQ(UpperLayers().boxes.size(), 2u);
  EXPECT_EQ(UpperLayers().boxes[0].title, u" Unrecoverable Error");
  EXPECT_EQ(ValueOf(1), 4u);
}

// False conditions add nothing. Among true ones the strongest wins whatever the nesting:
// suppressed or disabled beats greyed out, and greyed out beats no-submit.
TEST_F(ModelBuildTest, NestedConditionsFold) {
  using enum ConditionResult;
  EXPECT_EQ(ResultUnder({{Op::GrayOutIf, true}, {Op::SuppressIf, false}}), GreyedOut);
  EXPECT_EQ(ResultUnder({{Op::GrayOutIf, true}, {Op::DisableIf, true}}), Suppressed);
  EXPECT_EQ(ResultUnder({{Op::SuppressIf, false}, {Op::GrayOutIf, true}}), GreyedOut);
  EXPECT_EQ(ResultUnder({{Op::SuppressIf, false}, {Op::NoSubmitIf, true}}), NoSubmit);
  EXPECT_EQ(ResultUnder({{Op::GrayOutIf, true}, {Op::NoSubmitIf, true}}), GreyedOut);
  EXPECT_EQ(ResultUnder({{Op::SuppressIf, false}, {Op::GrayOutIf, false}}), None);
}

TEST_F(ModelBuildTest, ExpressionsSeeOtherFormsRulesAndTheCheckedText) {
  FormBuilder forms(kTestFormSet, u"Test");
  // Operands come before their operator: this reads as length(this) < 3.
  const Bytes too_short =
      Sequence({Opcode(Op::This), Opcode(Op::Length), expr::Number(3), Opcode(Op::LessThan)});
  forms.EfiVarStore(1, "Config", 20)
      .Form(1, u"Main")
      .Raw(Scoped(Opcode(Op::Rule, uint8_t{2}), expr::Equals(2, 5)))
      .OneOf({.id = 1}, {{u"Always", 0}, {u"By rule", 1, 0, Opcode(Op::RuleRef, uint8_t{2})}})
      .StringQuestion({.id = 3, .offset = 4}, 0, 8)
      .InconsistentIf(u"Too short", too_short)
      .Form(2, u"Other")
      .Numeric({.id = 2, .offset = 1})
      .Default(0);
  driver.Install(forms);
  EnterSetup();

  EXPECT_EQ(GetOptionList(Question(1)).options.size(), 2u);
  Change(2, 5);
  EXPECT_EQ(GetOptionList(Question(1)).options.size(), 1u);

  // No text has been entered yet, and an empty one passes although its length of 0 is below 3.
  EXPECT_FALSE(CheckInconsistentIf(*GetPageRecord(1)));
  SetControlValue(Question(3), ElementBytes(std::u16string(u"ab")));
  EXPECT_TRUE(CheckInconsistentIf(*GetPageRecord(1)));
  // Eight characters fill the field's 16 bytes and leave no room for a terminator, so the length
  // has to stop at the end of the field.
  SetControlValue(Question(3), ElementBytes(std::u16string(u"abcdefgh")));
  EXPECT_FALSE(CheckInconsistentIf(*GetPageRecord(1)));
}

TEST_F(ModelBuildTest, AReadExpressionComputesItsQuestion) {
  // Reads one byte at offset 0 of store 1, which is question 1's value.
  const Bytes get = Opcode(Op::Get, uint16_t{1}, uint16_t{0}, ifr::Type::Uint8);
  driver.Install(FormBuilder(kTestFormSet, u"Test")
                     .EfiVarStore(1, "Config", 1)
                     .StandardFormMap(1, u"Main")
                     .Numeric({.id = 1})
                     .Default(20)
                     .Numeric({.id = 2, .store = FormBuilder::kNoStore})
                     .Inside(Opcode(Op::Read))
                     .Inside(Scoped(get, Sequence({expr::Number(2), Opcode(Op::Multiply)}))));
  EnterSetup();
  // The value of a question with a Read expression is computed along with its conditions: 20 from
  // question 1, times 2, gives 40.
  EvaluateControlConditions(Question(2));
  EXPECT_EQ(ValueOf(2), 40u);
}

// The sanitizers are the judge here.
TEST_F(ModelBuildTest, SurvivesDamageToAnyByteOfAFormSet) {
  FormBuilder forms(kTestFormSet, u"Test");
  // Mixes stores of both kinds, nested conditions, options, defaults, a callback and a link, so
  // that damage reaches many parts of the parser.
  forms.VarStore(1, "Config", 8)
      .NameValueStore(2)
      .Form(1, u"Main")
      .GrayOutIf(Sequence({expr::Equals(1, 1), expr::Equals(2, 0), Opcode(Op::Or)}))
      .OneOf({.id = 1, .flags = ifr::question::kCallback}, {{u"A", 0}, {u"B", 1, 0, expr::True()}})
      .Default(1)
      .NoSubmitIf(u"No", expr::False())
      .EndIf()
      .Ref({}, 2)
      .StandardFormMap(2, u"Map")
      .StringQuestion({.id = 2, .store = 2, .offset = forms.String(u"Name")}, 0, 4);
  driver.stores[u"Config"] = Bytes(8);
  const Bytes good = forms.PackageList();
  // Skips the two headers, so the damage begins at the first opcode and the sizes that frame the
  // package stay intact.
  const size_t first = sizeof(efi::HiiPackageListHeader) + sizeof(efi::HiiPackageHeader);
  EnterSetup();

  for (size_t at = first; at < first + forms.FormsPackage().size() - 4; ++at) {
    // In the second byte of an opcode, 0x80 flips the scope bit and the low bits change the
    // length; 0xFF inverts the whole byte.
    for (const uint8_t flip : {0x01, 0x08, 0x80, 0xFF}) {
      Bytes damaged = good;
      damaged[at] ^= flip;
      driver.Install(damaged);
      // Damage may lose pages or controls, but it must not make the build fail.
      ASSERT_EQ(BuildSetupModel(), Status::Success);
      LoadDefaults();
      ForEachControl([](const ControlRecord& control) {
        EvaluateControlConditions(control);
        GetOptionList(control);
      });
      LoadDefaultValues(Values().optimized_defaults);
      SaveAllVariables();
      driver.Remove();
    }
  }
  // After all those saves the engine's own variable still holds its 450 zero bytes, so no damaged
  // control has written into it.
  EXPECT_EQ(Stored(VariableIndex::Setup), Bytes(450));
}

TEST_F(ModelBuildTest, AccessRulesOverrideConditions) {
  FormBuilder forms(kMainFormSetGuid, u"Main");
  forms.Form(1, u"Main").SuppressIf(expr::True()).Action({.id = 1}).EndIf();
  // The flag goes into the built-in record, on page 1 because page 0 is the blank one. The
  // installed package equals the built-in form set, so the model uses this record.
  setup_data.AddFormSet(forms).data.pages[1].controls[0].record.flags |= 2 << 1;
  driver.Install(forms);
  EnterSetup();

  // The surrounding SuppressIf is true, yet the control shows. For a user it is greyed out, not
  // suppressed, so the rule replaces the conditions instead of joining them.
  EXPECT_EQ(EvaluateControlConditions(Question(1)), ConditionResult::None);
  Engine().access_level = AccessLevel::User;
  EXPECT_EQ(EvaluateControlConditions(Question(1)), ConditionResult::GreyedOut);
}

}  // namespace
