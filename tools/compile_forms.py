#!/usr/bin/python3
"""Compiles form source (see docs/forms.md) into OUTPUT.hii, the HII package list; OUTPUT.h, the
names and initial variables for its driver; OUTPUT_bytes.h, where the named bytes of its variables
lie, for every program that reads them; OUTPUT.texts, its texts in every language, for the fonts;
and on request OUTPUT.data, the built-in setup data."""

import argparse
import sys
from pathlib import Path

import hii
from forms import setup_data, source
from forms.form_set import FormSet


def enum_text(name, values):
    rows = "".join(f"  {key} = {value},\n" for key, value in values.items())
    return f"enum class {name} : uint16_t {{\n{rows}}};\n\n"


def named_bytes(variable):
    """A bit a byte of the variable, set where a question or a field names that byte."""
    bits = bytearray((len(variable.contents) + 7) // 8)
    for field in variable.layout.fields.values():
        for byte in range(field.offset, field.offset + field.size):
            bits[byte // 8] |= 1 << byte % 8
    return bits


def header_text(namespace, form_set):
    text = (
        "// Generated from the form source.\n#pragma once\n\n#include <array>\n\n"
        f'#include "board/support/form_set.h"\n\nnamespace {namespace} {{\n\n'
        f'inline constexpr Guid kGuid = "{form_set.guid}"_guid;\n\n'
    )
    text += enum_text("Form", {name: form.form_id for name, form in form_set.forms.items()})
    text += enum_text("Question", form_set.question_ids)
    text += enum_text("String", form_set.strings.names)
    for variable in form_set.variables.values():
        name, contents = variable.name, ", ".join(map(str, variable.contents))
        named = named_bytes(variable)
        text += f"inline constexpr std::array<uint8_t, {len(variable.contents)}> k{name}Contents"
        text += f" = {{{contents}}};\n"
        text += f"inline constexpr std::array<uint8_t, {len(named)}> k{name}Named"
        text += f" = {{{', '.join(map(str, named))}}};\n"
        text += f'inline constexpr FormVariable k{name} = {{u"{name}", "{variable.guid}"_guid, '
        text += f"{variable.attributes}, k{name}Contents, k{name}Named}};\n"
    created = [f"k{each.name}" for each in form_set.variables.values() if each.created]
    text += f"\ninline constexpr std::array<FormVariable, {len(created)}> kCreatedVariables = "
    return text + f"{{{', '.join(created)}}};\n\n}}  // namespace {namespace}\n"


def bytes_header_text(namespace, form_set, wanted=None, more=""):
    """The structs of the layouts' named bytes, with the name and the GUID of each that is a
    variable's; with `wanted` {layout: [names]}, of those alone. Each name is typed by its struct,
    so that a reader takes it, and not a bare offset, nor a name of another variable."""
    text = (
        "// Generated from the form source: where the named bytes of its variables lie, and how\n"
        "// many there are. Code reads these variables through these names alone, so that a question\n"
        "// moved in the forms moves for every reader, and a name that goes fails the build.\n"
        "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n\n"
        '#include "platform/base/named_bytes.h"\n#include "platform/uefi/guid.h"\n\n'
        f"namespace {namespace} {{\n"
    )
    for layout in (each for each in layouts_of(form_set) if each.fields):
        if wanted is not None and layout.name not in wanted:
            continue
        text += f"\nstruct {layout.name}Bytes {{\n"
        if layout.name in form_set.variables:
            text += f'  static constexpr char16_t kName[] = u"{layout.name}";\n'
            text += f'  static constexpr Guid kGuid = "{form_set.variables[layout.name].guid}"_guid;\n'
        text += f"  static constexpr size_t kSize = {layout.size};\n"
        for field in sorted(layout.fields.values(), key=lambda each: (each.offset, each.name)):
            if wanted is not None and field.name not in wanted[layout.name]:
                continue
            text += f"  static constexpr NamedBytes<{layout.name}Bytes> k{field.name}"
            text += f"{{{field.offset}, {field.size}}};\n"
        text += "};\n"
    return text + more + f"\n}}  // namespace {namespace}\n"


def layouts_of(form_set):
    return [each.layout for each in form_set.variables.values()] + [*form_set.layouts.values()]


def engine_header_text(form_set):
    """What the engine knows of the main form set: the bytes, variables and forms that its own
    list names, and where the form source puts them."""
    more = "\nstruct VariableIndexes {\n"
    more += f"  static constexpr uint32_t kReserved = {setup_data.RESERVED_VARIABLES};\n"
    more += "".join(f"  static constexpr uint32_t k{name} = {index};\n"
                    for name, index in form_set.engine_indexes.items())
    more += "};\n\nstruct FormIds {\n"
    more += "".join(f"  static constexpr uint16_t k{name} = {form_id};\n"
                    for name, form_id in form_set.engine_forms.items())
    more += f'}};\n\ninline constexpr Guid kFormSetGuid = "{form_set.guid}"_guid;\n'
    more += "\n// What a link whose condition tests SetupAction runs.\n"
    more += enum_text("SetupActionCode", form_set.actions).rstrip("\n") + "\n"
    return bytes_header_text("board_forms", form_set, form_set.engine_reads, more)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("output", type=Path, help="its name is also the header's namespace")
    parser.add_argument("--translations", type=Path, help="a folder with a file per language")
    parser.add_argument("--setup-data", action="store_true")
    parser.add_argument("--engine-header", type=Path,
                        help="the header of the bytes that the `reads` statements list")
    arguments = parser.parse_args()
    output = arguments.output
    try:
        statements = source.read(arguments.source)
        form_set = FormSet(statements, arguments.engine_header is not None)
        packages = [form_set.package, *form_set.strings.packages(arguments.translations)]
        texts = form_set.strings.every_text(arguments.translations, statements)
        if arguments.setup_data:
            hii.write_if_changed(output.with_suffix(".data"), setup_data.build(form_set))
    except (hii.SourceError, OSError) as error:
        sys.exit(str(error))
    if arguments.engine_header:
        text = engine_header_text(form_set)
        hii.write_if_changed(arguments.engine_header, text.encode())
    hii.write_if_changed(output.with_suffix(".h"), header_text(output.name, form_set).encode())
    bytes_header = output.with_name(f"{output.name}_bytes.h")
    hii.write_if_changed(bytes_header, bytes_header_text(output.name, form_set).encode())
    hii.write_if_changed(output.with_suffix(".texts"), texts.encode())
    output.with_suffix(".hii").write_bytes(hii.package_list(form_set.guid, packages))
    dependencies = source.dependency_text(output.with_suffix(".hii"), source.files_of(statements))
    hii.write_if_changed(output.with_suffix(".d"), dependencies.encode())


if __name__ == "__main__":
    main()
