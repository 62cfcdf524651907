// Parsing a forms package into forms, controls and var stores. Nothing here touches the model or
// the firmware.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/records.h"
#include "engine/ifr/index_map.h"
#include "engine/model/question_parser.h"

struct ParsedForm {
  PageRecord page;               // Its form id, title, flags and controls.
  std::optional<size_t> parent;  // The form that leads to it; nothing for the first form.
};

struct ParsedFormSet {
  // Unsupported for a package without a form set, and Aborted for a class that setup does not
  // show. InvalidParameter for a malformed form map; the forms before it are there.
  Status status = Status::Success;
  std::vector<VariableRecord> var_stores;
  std::vector<ParsedForm> forms;
  IndexMap form_by_id;
};

// The first forms package of an exported package list; empty unless it holds a form set.
ByteView FindFormsPackage(ByteView package_list);
// The FORM_SET opcode with which a forms package starts, if it does.
IfrOpcode GetFormSetOpcode(ByteView package);
// Its GUID, class and subclass.
FormSetIdentity ReadFormSetClass(IfrOpcode form_set);

// The controls point into `package`.
ParsedFormSet ParseFormsPackage(ByteView package, const StringLookup& strings);
