// ICON "file.ico": the file's one image becomes an icon image resource, numbered
// in the order the ICON statements come, and the resource named by the statement
// becomes the icon group that points at it.
#include "bytes.h"
#include "parser.h"

namespace rc {

namespace {

uint16_t get16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
uint32_t get32(const std::string& b, size_t at) {
    return uint32_t(get16(b, at)) | uint32_t(get16(b, at + 2)) << 16;
}

constexpr size_t icondir_size = 6;
constexpr size_t direntry_size = 16;
constexpr uint32_t bitmapinfoheader_size = 40;

struct IconFile {
    // The directory entry as the file has it: width, height, colours,
    // reserved, then two 16-bit words, the image size and its offset.
    uint8_t width, height, colors, reserved;
    uint16_t word1, word2;
    std::string image;
};

// Reads an .ico file that holds one image; the message says what is wrong.
bool read_icon_file(const std::string& bytes, IconFile& icon, std::string& problem) {
    if (bytes.size() < icondir_size + direntry_size) {
        problem = "too short for an icon file";
        return false;
    }
    if (get16(bytes, 0) != 0 || get16(bytes, 2) != 1) {
        problem = "not an icon file";
        return false;
    }
    uint16_t count = get16(bytes, 4);
    if (count != 1) {
        problem = "holds " + std::to_string(count) + " images; an icon here has exactly one";
        return false;
    }
    const size_t e = icondir_size;
    icon.width = uint8_t(bytes[e]);
    icon.height = uint8_t(bytes[e + 1]);
    icon.colors = uint8_t(bytes[e + 2]);
    icon.reserved = uint8_t(bytes[e + 3]);
    icon.word1 = get16(bytes, e + 4);
    icon.word2 = get16(bytes, e + 6);
    uint32_t size = get32(bytes, e + 8);
    uint32_t offset = get32(bytes, e + 12);
    if (offset > bytes.size() || size > bytes.size() - offset) {
        problem = "its image runs past the end of the file";
        return false;
    }
    if (size < bitmapinfoheader_size || get32(bytes, offset) != bitmapinfoheader_size) {
        problem = "its image is not a device-independent bitmap";
        return false;
    }
    icon.image = bytes.substr(offset, size);
    return true;
}

} // namespace

void Parser::icon(const Name& name, const Location& where) {
    Token file = lexer_.peek();
    std::string relative = string("the icon's file name");
    std::vector<std::string> candidates{join_path(dir_of(file.where.file), relative)};
    for (const std::string& dir : lexer_.include_dirs())
        candidates.push_back(join_path(dir, relative));
    std::string bytes;
    bool found = false;
    for (const std::string& path : candidates)
        if ((found = read_file(path, bytes))) break;
    if (!found) throw CompileError(file.where, "cannot read icon file \"" + relative + "\"");

    IconFile icon;
    std::string problem;
    if (!read_icon_file(bytes, icon, problem))
        throw CompileError(file.where, "icon file \"" + relative + "\": " + problem);
    if (script_.icon_images == 0x7FFF) throw CompileError(where, "too many icon images");
    uint16_t image_number = ++script_.icon_images;
    add(TYPE_ICON, Name{image_number, {}},
        std::vector<uint8_t>(icon.image.begin(), icon.image.end()), where);

    // The group's directory: reserved 0, type 1, one entry copied from the
    // file's, with the image's number in place of its offset.
    Bytes group;
    group.u16(0);
    group.u16(1);
    group.u16(1);
    group.u8(icon.width);
    group.u8(icon.height);
    group.u8(icon.colors);
    group.u8(icon.reserved);
    group.u16(icon.word1);
    group.u16(icon.word2);
    group.u32(uint32_t(icon.image.size()));
    group.u16(image_number);
    add(TYPE_GROUP_ICON, name, group.take(), where);
}

} // namespace rc
