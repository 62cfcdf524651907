"""Compiles the statements of a form set into a forms package, noting where each control lies."""

import struct
from dataclasses import dataclass, field

import hii

from . import ifr, variables
from .ifr import END, Op, opcode
from .strings import Strings

PLATFORM_SETUP_CLASS = "93039971-8545-4B04-B45E-32EB8326040E"
CLASS_EXTENSION = "0F0B1735-87A0-4193-B266-538C38AF48CE"
CLASS_CODE, SUBCLASS_CODE = 3, 4
DEFAULT_IDS = (0, 0x20)  # Standard and manufacturing.
OPTION_IS_DEFAULT = 0x30
TYPE_BOOLEAN, TYPE_TIME, TYPE_DATE, TYPE_STRING = 4, 5, 6, 7
STORED_IN_CLOCK = 0x10
FIRST_QUESTION_ID = 0x100  # Lower ids reach a driver's callback as the rows of the form table.
PACKAGE_HEADER_SIZE = 4

SIZE_CODES = {1: 0, 2: 1, 4: 2, 8: 3}
QUESTION_FLAGS = {"read-only": 0x01, "interactive": 0x04, "reset": 0x10}
QUESTION_OPTIONS = ["at", "token", "user", "refresh"]
CONDITIONS = {"suppress-if": Op.SUPPRESS_IF, "grey-if": Op.GRAY_OUT_IF}
CHECKS = {"inconsistent-if": Op.INCONSISTENT_IF, "no-submit-if": Op.NO_SUBMIT_IF}
QUESTIONS = ["oneof", "checkbox", "numeric", "string", "password", "date", "time", "action", "link"]


@dataclass
class Control:
    statement: object
    op: Op
    offset: int  # Of its opcode in the package.
    condition: int  # Of the outermost condition around it; 0 for none.
    prompt: int = 0
    help: int = 0
    question_id: int = 0
    variable: object = None
    target: object = None  # The form that a link opens.
    default: bytes = b""


@dataclass
class Form:
    form_id: int
    title: int = 0
    controls: list = field(default_factory=list)


class FormSet:
    def __init__(self, statements, engine_reads_it=False):
        """`engine_reads_it`: the main form set, which must hold what the engine's list names."""
        if not statements or statements[0].keyword != "formset":
            place = f"{statements[0].where}: " if statements else ""
            raise hii.SourceError(f"{place}the first statement must be formset")
        self.strings = Strings()
        self.guids = {}
        self.variables = {}
        self.layouts = {}  # Of variables that no form stores.
        self.specials = []
        self.choices = {}
        self.forms = {}
        self.question_ids = {}
        self.engine_reads = {}  # {layout name: [names]}, of the `reads` statements.
        self.engine_indexes = {}  # {variable name: index}, of the `indexes` statements.
        self.engine_forms = {}  # {form name: id}, of the `forms` statements.
        self.actions = {}  # {name: code} of the actions of setup, which conditions may test.
        self._reads = []
        self._code = bytearray()
        self._form = None
        self._condition = 0

        head, *rest = statements
        head.allow(1, options=["class", "subclass"])
        self.guid = variables.read_guid(head, head.word(0, "a GUID"), {})
        self.classes = (head.integer("class", 0), head.integer("subclass", 0))
        for statement in rest:
            self._declare(statement)
        if engine_reads_it and not self._reads:
            raise head.error("the forms do not say what the engine reads of them: include the "
                             "engine's board_forms.form")
        for statement in self._reads:
            if statement.keyword == "indexes":
                self._read_engine_indexes(statement)
            elif statement.keyword == "forms":
                self._read_engine_forms(statement)
        for statement in rest:
            if statement.keyword == "form":
                self._compile_form(statement)
        for variable in self.variables.values():
            variables.set_first_values(variable)
        for statement in self._reads:
            if statement.keyword == "reads":
                layout, names = variables.read_engine_reads(statement, self.variables, self.layouts)
                self.engine_reads.setdefault(layout, []).extend(names)

        # Only now is it known which variables the questions use.
        prologue = self._prologue(head)
        self.package = hii.package(hii.PACKAGE_FORMS, prologue + self._code + END)
        for form in self.forms.values():
            for control in form.controls:
                control.offset += len(prologue)
                control.condition += len(prologue) if control.condition else 0

    def _declare(self, statement):
        name = statement.word(0, "a name")
        match statement.keyword:
            case "guid":
                self.guids[name] = variables.read_guid(statement, statement.word(1, "a GUID"), {})
            case "variable":
                variable = variables.read_variable(statement, self.guids, len(self.variables) + 1)
                add_unique(statement, self.variables, name, variable)
            case "layout":
                add_unique(statement, self.layouts, name, variables.read_layout(statement))
            case "special":
                self.specials.append(variables.read_special(statement, self.guids))
            case "reads" | "indexes" | "forms":
                self._reads.append(statement)
            case "setup-action":
                statement.allow(2)
                add_unique(statement, self.actions, name, statement.number(statement.word(1, "a code")))
            case "choices":
                add_unique(statement, self.choices, name, statement.all("option"))
            case "message":
                self.strings.named(statement, name, statement.text())
            case "form":
                form = Form(statement.integer("id"))
                if any(other.form_id == form.form_id for other in self.forms.values()):
                    raise statement.error(f"there is already a form {form.form_id}")
                add_unique(statement, self.forms, name, form)
                self._declare_questions(statement)
            case _:
                raise statement.error(f"{statement.keyword} cannot stand outside a form")

    def _read_engine_indexes(self, statement):
        """`indexes Variable...`: the engine finds these at the place that their index= gives."""
        statement.allow(len(statement.words))
        for name in statement.words:
            if name not in self.variables or self.variables[name].index is None:
                raise statement.error(f"the engine finds {name} by its index=, which it lacks")
            self.engine_indexes[name] = self.variables[name].index

    def _read_engine_forms(self, statement):
        """`forms Form...`: forms that the engine knows by their id, named as it names them."""
        statement.allow(len(statement.words))
        for name in statement.words:
            if name not in self.forms:
                raise statement.error(f"the engine knows a form {name}, which the forms lack")
            self.engine_forms[name] = self.forms[name].form_id

    def _declare_questions(self, parent):
        for statement in parent.children:
            if statement.keyword in QUESTIONS:
                question_id = FIRST_QUESTION_ID + len(self.question_ids)
                add_unique(statement, self.question_ids, statement.word(0, "a name"), question_id)
            self._declare_questions(statement)

    def _prologue(self, head):
        texts = struct.pack("<HHB", self.strings.shared(head.text()), self._help(head), 1)
        body = hii.guid_bytes(self.guid) + texts + hii.guid_bytes(PLATFORM_SETUP_CLASS)
        code = opcode(Op.FORM_SET, body, scope=True)
        for kind, value in zip((CLASS_CODE, SUBCLASS_CODE), self.classes):
            code += opcode(Op.GUID, hii.guid_bytes(CLASS_EXTENSION) + struct.pack("<BH", kind, value))
        for default_id in DEFAULT_IDS:
            code += opcode(Op.DEFAULT_STORE, struct.pack("<HH", 0, default_id))
        return code + b"".join(store_opcode(each) for each in self.variables.values() if each.used)

    def _here(self):
        return PACKAGE_HEADER_SIZE + len(self._code)

    def _compile_form(self, statement):
        statement.allow(1, options=["id"])
        self._form = self.forms[statement.words[0]]
        self._form.title = self.strings.shared(statement.text())
        self._code += opcode(Op.FORM, struct.pack("<HH", self._form.form_id, self._form.title), True)
        self._compile_block(statement)
        self._code += END

    def _compile_block(self, parent):
        for statement in parent.children:
            if statement.keyword in CONDITIONS:
                self._compile_condition(statement)
            elif statement.keyword in CHECKS:
                self._compile_check(statement, self._condition)
            elif statement.keyword in ("subtitle", "text"):
                self._compile_text(statement)
            elif statement.keyword in QUESTIONS:
                self._compile_question(statement)
            else:
                raise statement.error(f"{statement.keyword} cannot stand in a form")

    def _compile_condition(self, statement):
        outer = self._condition
        self._condition = outer or self._here()
        self._code += opcode(CONDITIONS[statement.keyword], scope=True)
        self._code += ifr.expression(statement, statement.tail, self.question_ids, self.actions)
        self._compile_block(statement)
        self._code += END
        self._condition = outer

    def _compile_check(self, statement, outer_condition):
        op, here = CHECKS[statement.keyword], self._here()
        self._form.controls.append(Control(statement, op, here, outer_condition or here))
        self._code += opcode(op, struct.pack("<H", self.strings.shared(statement.text())), True)
        condition = statement.tail.partition('"')[0]
        self._code += ifr.expression(statement, condition, self.question_ids, self.actions)
        self._code += END

    def _add_control(self, statement, op):
        control = Control(statement, op, self._here(), self._condition, help=self._help(statement))
        if "token" in statement.options:
            token = statement.integer("token")
            control.prompt = self.strings.pinned(statement, token, statement.text())
        elif statement.texts:
            control.prompt = self.strings.shared(statement.text())
        self._form.controls.append(control)
        return control

    def _help(self, statement):
        return self.strings.shared(" ".join(row.text() for row in statement.all("help")))

    def _value_token(self, statement, text):
        if "string" in statement.options:
            return self.strings.named(statement, statement.options["string"], text)
        return self.strings.shared(text)

    def _compile_text(self, statement):
        statement.allow(0, options=["string"])
        if statement.keyword == "subtitle":
            control = self._add_control(statement, Op.SUBTITLE)
            self._code += opcode(Op.SUBTITLE, struct.pack("<HHB", control.prompt, 0, 0))
            return
        control = self._add_control(statement, Op.TEXT)
        value = self._value_token(statement, "".join(statement.texts[1:]))
        self._code += opcode(Op.TEXT, struct.pack("<HHH", control.prompt, control.help, value))

    def _compile_question(self, statement):
        for child in statement.children:
            if child.keyword not in ("help", "option", *CHECKS):
                raise child.error(f"{child.keyword} cannot stand in a question")
        control = self._add_control(statement, None)
        control.question_id = self.question_ids[statement.words[0]]
        width, fields, scope = getattr(self, f"_{statement.keyword}")(statement, control)
        store_id, offset = self._place(statement, control, width)
        header = struct.pack(
            "<5HB", control.prompt, control.help, control.question_id, store_id, offset,
            statement.flags(QUESTION_FLAGS),
        )  # fmt: skip
        self._code += opcode(control.op, header + fields, scope=True) + scope
        if "refresh" in statement.options:
            self._code += opcode(Op.REFRESH, bytes([statement.integer("refresh")]))
        for check in statement.all(*CHECKS):
            self._compile_check(check, 0)
        self._code += END

    def _place(self, statement, control, width):
        """The store id and the offset of a question. Its default goes into the variable."""
        if width == 0:
            return 0, 0xFFFF
        name, _, offset = statement.required("at").partition(":")
        if name not in self.variables:
            raise statement.error(f"there is no variable named {name}")
        variable, offset = self.variables[name], statement.number(offset or "0")
        if offset + width > len(variable.contents):
            raise statement.error(f"the question does not fit {name}")
        variable.used = True
        variable.layout.add(statement, statement.words[0], offset, width, is_question=True,
                            default=control.default)
        variable.contents[offset : offset + len(control.default)] = control.default
        control.variable = variable
        return variable.store_id, offset

    # Each kind of question gives its width in storage, its own fields and its scope's opcodes.

    def _oneof(self, statement, control):
        allow(statement, options=["size", "default", "choices"])
        control.op, width = Op.ONE_OF, number_width(statement)
        options = statement.all("option")
        if "choices" in statement.options:
            if statement.options["choices"] not in self.choices:
                raise statement.error(f"there are no choices named {statement.options['choices']}")
            options = self.choices[statement.options["choices"]] + options
        values = [option.number(option.word(0, "a value")) for option in options]
        check_distinct(options, values)
        default = statement.integer("default") if "default" in statement.options else None
        if not values or default not in (None, *values):
            raise statement.error("a oneof needs options, and its default must be one of them")
        scope = b""
        for option, value in zip(options, values):
            flags = OPTION_IS_DEFAULT if value == default else 0
            header = struct.pack("<HBB", self._value_token(option, option.text()), flags, SIZE_CODES[width])
            scope += opcode(Op.OPTION, header + pack(option, value, width))
        if default is not None:
            control.default = pack(statement, default, width)
        limits = b"".join(pack(statement, value, width) for value in (min(values), max(values), 0))
        return width, bytes([SIZE_CODES[width] | 0x10]) + limits, scope

    def _checkbox(self, statement, control):
        allow(statement, options=["default"])
        control.op = Op.CHECKBOX
        if statement.required("default") not in ("on", "off"):
            raise statement.error("the default is on or off")
        control.default = bytes([statement.options["default"] == "on"])
        return 1, b"\0", default_opcodes(TYPE_BOOLEAN, control.default)

    def _numeric(self, statement, control):
        allow(statement, ["hex", "signed"], ["size", "min", "max", "step", "default"])
        control.op, width = Op.NUMERIC, number_width(statement)
        signed = "signed" in statement.words
        display = 0 if signed else 0x20 if "hex" in statement.words else 0x10
        low = statement.integer("min", 0)
        high = statement.integer("max", (1 << 8 * width - signed) - 1)
        step = statement.integer("step", 1)
        check_steps(statement, low, high, step)
        fields = bytes([SIZE_CODES[width] | display])
        fields += b"".join(pack(statement, value, width) for value in (low, high, step))
        if "default" not in statement.options:
            return width, fields, b""
        default = statement.integer("default")
        if not low <= default <= high:
            raise statement.error("the default is outside the range")
        # + and - move on the steps from min=, and a default between them is left for good.
        if (default - low) % step:
            raise statement.error(f"the default {default} is not a whole number of steps of {step} "
                                  f"from {low}: once changed, + and - never reach it again")
        control.default = pack(statement, default, width)
        return width, fields, default_opcodes(SIZE_CODES[width], control.default)

    def _string(self, statement, control):
        allow(statement, options=["min", "max", "default"])
        control.op, length = Op.STRING, statement.integer("max")
        text = statement.required("default")
        if len(text) > length:
            raise statement.error("the default is too long")
        control.default = text.ljust(length, "\0").encode("utf-16-le")
        scope = default_opcodes(TYPE_STRING, struct.pack("<H", self.strings.shared(text)))
        return 2 * length, bytes([statement.integer("min", 0), length, 0]), scope

    def _password(self, statement, control):
        allow(statement, options=["min", "max"])
        control.op, length = Op.PASSWORD, statement.integer("max")
        return 2 * length, struct.pack("<HH", statement.integer("min", 0), length), b""

    def _date(self, statement, control):
        control.op = Op.DATE
        return date_or_time(statement, control, TYPE_DATE, "-", "<HBB")

    def _time(self, statement, control):
        control.op = Op.TIME
        return date_or_time(statement, control, TYPE_TIME, ":", "<BBB")

    def _action(self, statement, control):
        allow(statement)
        control.op = Op.ACTION
        return 0, struct.pack("<H", 0), b""

    def _link(self, statement, control):
        allow(statement, options=["to"])
        control.op, control.target = Op.REF, self._form
        if "to" in statement.options:
            if statement.options["to"] not in self.forms:
                raise statement.error(f"there is no form named {statement.options['to']}")
            control.target = self.forms[statement.options["to"]]
        return 0, struct.pack("<H", control.target.form_id), b""


def add_unique(statement, table, name, value):
    if name in table:
        raise statement.error(f"{name} is defined twice")
    table[name] = value


def check_steps(statement, low, high, step):
    """A numeric whose + and - move it within its range."""
    if low > high:
        raise statement.error(f"min={low} is above max={high}")
    if step <= 0:
        raise statement.error(f"step={step} never changes the number: give a step of 1 or more")
    if low < high < low + step:
        raise statement.error(f"the step {step} is wider than the range from {low} to {high}")


def check_distinct(options, values):
    """Options of one value would be stored alike, and could not be told apart."""
    first = {}
    for option, value in zip(options, values):
        if value in first:
            raise option.error(f"the option {option.words[0]} has the value of the one at "
                               f"{first[value].where}, and the two could not be told apart once "
                               "stored")
        first[value] = option


def allow(statement, words=(), options=()):
    statement.allow(1, [*QUESTION_FLAGS, *words], [*QUESTION_OPTIONS, *options])


def number_width(statement):
    if statement.integer("size", 1) not in SIZE_CODES:
        raise statement.error("the size is 1, 2, 4 or 8")
    return statement.integer("size", 1)


def pack(statement, value, width):
    try:
        return value.to_bytes(width, "little", signed=value < 0)
    except OverflowError:
        raise statement.error(f"{value} does not fit {width} bytes") from None


def default_opcodes(value_type, value):
    return b"".join(
        opcode(Op.DEFAULT, struct.pack("<HB", each, value_type) + value) for each in DEFAULT_IDS
    )


def date_or_time(statement, control, value_type, separator, layout):
    """Without at= the question shows the machine's clock."""
    allow(statement, options=["default"])
    if "at" not in statement.options:
        return 0, bytes([STORED_IN_CLOCK]), b""
    try:
        control.default = struct.pack(layout, *map(int, statement.required("default").split(separator)))
    except (ValueError, struct.error):
        raise statement.error(f"the default is three numbers joined by {separator}") from None
    return len(control.default), b"\0", default_opcodes(value_type, control.default)


def store_opcode(variable):
    guid, name = hii.guid_bytes(variable.guid), variable.name.encode("ascii") + b"\0"
    size = len(variable.contents)
    if not variable.flags & variables.EFI_VARIABLE:
        return opcode(Op.VARSTORE, guid + struct.pack("<HH", variable.store_id, size) + name)
    fields = struct.pack("<H16sIH", variable.store_id, guid, variable.attributes, size)
    return opcode(Op.VARSTORE_EFI, fields + name)
