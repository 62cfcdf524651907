"""IFR opcodes, and conditions compiled from expressions such as `Mode == 1 or not Level > 3`."""

import ast
import struct
from enum import IntEnum


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    VARSTORE = 0x24
    VARSTORE_EFI = 0x26
    END = 0x29
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    QUESTION_REF = 0x40
    UINT64 = 0x45
    TRUE = 0x46
    FALSE = 0x47
    DEFAULT = 0x5B
    DEFAULT_STORE = 0x5C
    GUID = 0x5F


SCOPE = 0x80
COMPARISONS = {
    ast.Eq: Op.EQUAL,
    ast.NotEq: Op.NOT_EQUAL,
    ast.Gt: Op.GREATER_THAN,
    ast.GtE: Op.GREATER_EQUAL,
    ast.Lt: Op.LESS_THAN,
    ast.LtE: Op.LESS_EQUAL,
}


def opcode(op, body=b"", scope=False):
    return bytes([op, len(body) + 2 | (SCOPE if scope else 0)]) + body


END = opcode(Op.END)


def expression(statement, text, question_ids, actions=None):
    """The opcodes of a condition. As is usual, an expression of several is one scope.
    `action.Name` stands for the number of that action of setup, from {name: number}."""

    class Actions(ast.NodeTransformer):
        def visit_Attribute(self, node):
            if not isinstance(node.value, ast.Name) or node.value.id != "action":
                return node
            if node.attr not in (actions or {}):
                raise statement.error(f"there is no action named {node.attr}")
            return ast.Constant(actions[node.attr])

    def question(node):
        if node.id not in question_ids:
            raise statement.error(f"there is no question named {node.id}")
        return question_ids[node.id]

    def postfix(node):
        match node:
            case ast.Name(id="always"):
                return [(Op.TRUE, b"")]
            case ast.Name():
                return [(Op.QUESTION_REF, struct.pack("<H", question(node)))]
            case ast.Constant(value=int(value)):
                return [(Op.UINT64, struct.pack("<Q", value))]
            case ast.UnaryOp(op=ast.Not()):
                return postfix(node.operand) + [(Op.NOT, b"")]
            case ast.BoolOp(values=[first, *rest]):
                join = [(Op.AND if isinstance(node.op, ast.And) else Op.OR, b"")]
                return sum((postfix(value) + join for value in rest), postfix(first))
            case ast.Compare(
                left=ast.Name(), ops=[ast.Eq() | ast.NotEq() as op], comparators=[ast.Constant(int(value))]
            ) if value <= 0xFFFF:
                test = [(Op.EQ_ID_VAL, struct.pack("<HH", question(node.left), value))]
                return test if isinstance(op, ast.Eq) else test + [(Op.NOT, b"")]
            case ast.Compare(left=ast.Name(), ops=[ast.In()], comparators=[ast.Tuple() as values]):
                numbers = [question(node.left), len(values.elts), *ast.literal_eval(values)]
                return [(Op.EQ_ID_VAL_LIST, struct.pack(f"<{len(numbers)}H", *numbers))]
            case ast.Compare(ops=[op], comparators=[right]) if type(op) in COMPARISONS:
                return postfix(node.left) + postfix(right) + [(COMPARISONS[type(op)], b"")]
        raise statement.error(f"cannot compile {ast.unparse(node)}")

    try:
        (first, *rest) = postfix(Actions().visit(ast.parse(text.strip(), mode="eval")).body)
    except SyntaxError:
        raise statement.error(f"cannot read the condition {text}") from None
    if not rest:
        return opcode(*first)
    return opcode(*first, scope=True) + b"".join(opcode(*each) for each in rest) + END
