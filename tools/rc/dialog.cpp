// DIALOG: the dialog's place, style, class and caption, then its controls,
// written as a 16-bit dialog template. Styles are stored exactly as written:
// nothing is added to them.
#include "bytes.h"
#include "parser.h"

namespace rc {

namespace {

// This style bit tells the reader of a template that a font size and face name follow the caption.
constexpr uint32_t DS_SETFONT = 0x40;
// The style of a dialog whose script gives none: WS_POPUP | WS_BORDER | WS_SYSMENU.
constexpr uint32_t default_dialog_style = 0x80880000;
constexpr size_t max_controls = 255; // the template counts them in one byte

// The codes have the high bit set, which lets one byte stand where a class name would otherwise
// begin.
struct StandardClass {
    const char* name;
    uint8_t code;
};
constexpr StandardClass standard_classes[] = {
    {"button", 0x80},  {"edit", 0x81},      {"static", 0x82},
    {"listbox", 0x83}, {"scrollbar", 0x84}, {"combobox", 0x85},
};

// The class of a control: one byte for a standard class, else its name.
void encode_class(const Token& t, Bytes& out) {
    // The table is searched before the token's kind is looked at, so "button" in quotes becomes
    // the byte 0x80 too, not a name.
    for (const StandardClass& c : standard_classes) {
        if (same_text(t.text, c.name)) {
            out.u8(c.code);
            return;
        }
    }
    if (t.kind != TokenKind::String)
        throw CompileError(t.where, "unknown control class " + t.text +
                                        " (write a class "
                                        "name in quotes)");
    if (t.text.empty()) throw CompileError(t.where, "empty control class name");
    // Such a first byte would be read back as the code of a standard class.
    if (static_cast<unsigned char>(t.text[0]) >= 0x80)
        throw CompileError(t.where, "a class name may not start with a byte of 0x80 or more");
    out.text(t.text);
}

} // namespace

// Reads the script from the x coordinate to the end of the block and adds one finished resource.
// The template's header holds the number of controls, which is known only at the end, so the
// controls are gathered in a buffer of their own and appended after the header.
void Parser::dialog(const Name& name, const Location& where) {
    int16_t x = coordinate("dialog x");
    expect_punct(',', "after the dialog's x");
    int16_t y = coordinate("dialog y");
    expect_punct(',', "after the dialog's y");
    int16_t cx = coordinate("dialog width");
    expect_punct(',', "after the dialog's width");
    int16_t cy = coordinate("dialog height");

    uint32_t dialog_style = default_dialog_style;
    std::string caption, class_name;
    Location style_where = where;
    // The statements may come in any order, and a repeated one replaces the earlier value. The
    // first token that is none of them ends the loop unread and is left for open_block.
    for (;;) {
        // Copied before accept_keyword moves on, so that an error about the style can point at its
        // STYLE statement.
        Location at = lexer_.peek().where;
        if (accept_keyword("STYLE")) {
            style_where = at;
            dialog_style = style("dialog style");
        } else if (accept_keyword("CAPTION")) {
            caption = string("the caption");
        } else if (accept_keyword("CLASS")) {
            class_name = string("the dialog class");
        } else if (at_keyword("MENU") || at_keyword("FONT")) {
            throw CompileError(at, lexer_.peek().text + " in a dialog is not supported");
        } else {
            break;
        }
    }
    // Tested after the loop, when the last STYLE has won. No font data is written below, so with
    // this bit set a reader would take the first control's bytes for it. The default style does
    // not have the bit.
    if (dialog_style & DS_SETFONT)
        throw CompileError(style_where, "DS_SETFONT needs a FONT statement, which is not "
                                        "supported: the dialogs use the system font");

    open_block("the dialog's controls");
    Bytes controls;
    size_t count = 0;
    while (!accept_block_end()) {
        Location at = lexer_.peek().where;
        if (!accept_keyword("CONTROL")) {
            const Token& t = lexer_.peek();
            // A bare word here, such as PUSHBUTTON, gets a message that shows the form to use
            // instead.
            if (t.kind == TokenKind::Identifier)
                throw CompileError(at, t.text + " is not supported: write the control as "
                                                "CONTROL text, id, class, style, x, y, cx, cy");
            fail("expected CONTROL or END");
        }
        // Keeps the count within the single byte it is cast to in the header; 256 would be stored
        // as 0.
        if (++count > max_controls) throw CompileError(at, "a dialog holds at most 255 controls");

        Token text = lexer_.next();
        if (text.kind != TokenKind::String && text.kind != TokenKind::Number)
            throw CompileError(text.where, "expected the control's text in quotes, or a "
                                           "resource number");
        expect_punct(',', "after the control's text");
        uint16_t id = word("control id");
        expect_punct(',', "after the control's id");
        Token cls = lexer_.next();
        if (cls.kind != TokenKind::String && cls.kind != TokenKind::Identifier)
            throw CompileError(cls.where, "expected the control's class");
        expect_punct(',', "after the control's class");
        uint32_t control_style = style("control style");
        int16_t pos[4];
        const char* names[4] = {"control x", "control y", "control width", "control height"};
        for (int i = 0; i < 4; ++i) {
            expect_punct(',', std::string("before the ") + names[i]);
            pos[i] = coordinate(names[i]);
        }

        // The script gives text, id, class, style and place, but the template wants place, id,
        // style, class and text, so nothing is written until the whole statement has been read.
        // Negative coordinates keep their two's complement bits: -1 is stored as FF FF.
        for (int16_t v : pos)
            controls.u16(uint16_t(v));
        controls.u16(id);
        controls.u32(control_style);
        encode_class(cls, controls);
        if (text.kind == TokenKind::Number) {
            // Checked before the cast to 16 bits, which would turn 65536 into 0.
            if (text.value == 0 || text.value > 0xFFFF)
                throw CompileError(text.where,
                                   "resource number " + text.text + " is not in 1 to 65535");
            // 0xFF marks a number in place of a text, so 300 is written as FF 2C 01. This is why a
            // quoted text may not begin with that byte.
            controls.u8(0xFF);
            controls.u16(uint16_t(text.value));
        } else {
            if (!text.text.empty() && static_cast<unsigned char>(text.text[0]) == 0xFF)
                throw CompileError(text.where, "a control text may not start with byte 0xFF");
            controls.text(text.text);
        }
        controls.u8(0); // no creation data
    }

    Bytes out;
    out.u32(dialog_style);
    out.u8(uint8_t(count));
    for (int16_t v : {x, y, cx, cy})
        out.u16(uint16_t(v));
    out.u8(0); // no menu
    // A class or caption that was not given is still written, as a lone zero byte, because the
    // fields after it have no fixed offset.
    out.text(class_name);
    out.text(caption);
    out.append(controls.data());
    add(TYPE_DIALOG, name, out.take(), where);
}

} // namespace rc
