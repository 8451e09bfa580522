/*
 * Writes the resources one after another in script order, with nothing before, between or after
 * them; resolve_names must run first, as it fills in the name table's data and the final numbers.
 */
#include "bytes.h"
#include "script.h"

namespace rc {

namespace {

void write_name(const Name& name, Bytes& out) {
    if (name.is_number()) {
        out.u8(0xFF);
        out.u16(name.number);
    } else {
        out.text(name.text);
    }
}

} // namespace

std::vector<uint8_t> res_image(const Script& script) {
    Bytes out;
    for (const CompiledResource& r : script.resources) {
        // The type is wrapped in a Name so that it takes the same form as a numbered name.
        write_name(Name{r.type, {}}, out);
        write_name(r.name, out);
        out.u16(r.flags);
        out.u32(uint32_t(r.data.size()));
        out.append(r.data);
    }
    return out.take();
}

} // namespace rc
