/*
 * Turns JSON text into checked, typed values, or into one message that says where the content is
 * wrong. ParseJson checks nesting depth, parses, and parses a second time only after a failure, to
 * find the line and column. ContentReader then walks the result: a keyed read looks the key up
 * with Find, wraps the value in a Child with a longer path, and lets an As method check kind and
 * range. Readers made from one another share one ContentError, which keeps the first failure.
 * Readers hold pointers, so the JSON and the error must outlive them.
 */
#include "platform/core/content_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/assert.h"

namespace vm {
namespace {

using Json = nlohmann::json;

struct TextPlace {
    size_t line = 1;
    size_t column = 1;
};

TextPlace PlaceOf(std::string_view text, size_t offset) {
    // An offset past the end gives the place just after the last byte.
    offset = std::min(offset, text.size());
    TextPlace place;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

std::string NotValidAt(std::string_view text, size_t offset, std::string_view reason) {
    const TextPlace place = PlaceOf(text, offset);
    return Concat("not valid JSON at line ", place.line, ", column ", place.column, ": ",
                  ValidUtf8(reason));
}

// The byte where arrays and objects first nest deeper than the limit, if they do.
// Brackets inside strings do not count.
std::optional<size_t> TooDeepAt(std::string_view text) {
    // A stray closing bracket can take this below zero; the parser itself refuses such text at
    // that bracket.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped byte, so that \" does not end the string and let brackets
                // after it count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's messages begin with "[json.exception.x.n] " and often their own place;
// the reader words the place itself.
std::string ReasonOf(const std::string& what) {
    std::string reason = what;
    if (reason.starts_with("[json.exception.")) {
        const size_t end = reason.find("] ");
        if (end != std::string::npos) reason.erase(0, end + 2);
    }
    if (reason.starts_with("parse error")) {
        const size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason.erase(0, colon + 2);
    }
    return reason;
}

// Parses again without building anything, only to learn where the first fault lies.
class FaultFinder : public nlohmann::json_sax<Json> {
  public:
    // Returning true tells the parser to go on; only parse_error returns false, which ends the
    // run.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const Json::exception& e) override {
        // The position counts the bytes read, the faulty one included; a number too
        // large is shown from its first digit.
        offset = position > 0 ? position - 1 : 0;
        // In "[1e999]" the position is 6 and the token has 5 bytes, so the offset is 1, the first
        // digit. The size check keeps the unsigned subtraction from wrapping.
        if (e.id == 406 && token.size() <= position) offset = position - token.size();
        reason = ReasonOf(e.what());
        return false;
    }

    size_t offset = 0;
    std::string reason;
};

std::string DescribeFailure(std::string_view text, const Json::exception& e) {
    FaultFinder finder;
    try {
        // The return value is not needed: a fault shows as a reason in the finder.
        Json::sax_parse(text, &finder);
    } catch (const Json::exception&) {
        // The finder reports instead of throwing; whatever slipped past is worded below.
    }
    if (!finder.reason.empty()) return NotValidAt(text, finder.offset, finder.reason);
    return Concat("not valid JSON: ", ValidUtf8(ReasonOf(e.what())));
}

std::string JoinPath(std::string_view path, std::string_view key) {
    return Concat(path, "/", key);
}

// "a number from 0 to 1"; a bound at the edge of what the type holds is left unsaid
// unless `always` asks for both (a value beyond what the type holds).
template <class N>
std::string RangeText(const char* kind, N min, N max, N lowest, N highest, bool always) {
    // With float edges, 0 to 1 reads "a number from 0 to 1", 0 to the largest float reads "a
    // number of at least 0", and the full range is just "a number".
    const bool low = min > lowest;
    const bool high = max < highest;
    if ((low && high) || always) return Concat(kind, " from ", min, " to ", max);
    if (low) return Concat(kind, " of at least ", min);
    if (high) return Concat(kind, " of at most ", max);
    return kind;
}

std::string NumberText(double min, double max, bool always = false) {
    return RangeText<double>("a number", min, max, std::numeric_limits<float>::lowest(),
                             std::numeric_limits<float>::max(), always);
}

// The edges are those of 32 bits although the bounds have 64, so a bound at or beyond the 32-bit
// edge is left out.
std::string WholeText(int64_t min, int64_t max, bool always = false) {
    return RangeText<int64_t>("a whole number", min, max, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(), always);
}

// Returns the length of the well-formed sequence at i, or 0 when there is none. The caller must
// keep i below text.size().
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t lowest = 0;
    // C0 and C1 could only begin overlong forms, and leads above F4 only codes past 10FFFF, so
    // both fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. E2 82 AC starts
    // as 2, then becomes 0x82, then 0x20AC.
    uint32_t code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The lowest code for each length catches overlong forms: E0 80 AF decodes to 0x2F, below
    // 0x800, and is refused.
    return code < lowest || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string ContentError::Message() const {
    return path.empty() ? what : Concat(path, ": ", what);
}

std::string ContentError::In(std::string_view file) const {
    return Concat(file, ": ", Message());
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        // One bad byte gives one U+FFFD and reading resumes at the very next byte, so a sequence
        // cut short as E2 82 gives two marks.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string JsonForMessage(const Json& j, size_t limit) {
    // The replace handler matters: by default dump throws on a string that is not valid UTF-8, and
    // this text is built while reporting another fault.
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= limit) return text;
    // Steps back while the first dropped byte is a continuation byte, so no character is split.
    // With limit 5 and a three-byte character at bytes 4 to 6, the cut moves to 4. The ellipsis
    // comes on top of the limit.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "…";
}

std::optional<Json> ParseJson(std::string_view text, ContentError& error) {
    // Clears what an earlier call left, so after a success the error is empty.
    error = {};
    if (auto deep = TooDeepAt(text)) {
        error.what =
            NotValidAt(text, *deep, Concat("arrays and objects nest deeper than ", kMaxJsonDepth));
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        error.what = DescribeFailure(text, e);
    }
    return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, ContentError& error) {
    // Binary mode keeps the bytes as they are on disk, so the reported columns match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = {{}, "cannot be read"};
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file arrives here as an empty string and is refused as invalid JSON.
    return ParseJson(text.str(), error);
}

// ------------------------------------------------------------------ ContentReader

ContentReader::ContentReader(const Json& j, ContentError& error, std::string path)
    : j_(&j), error_(&error), path_(std::move(path)) {}

const Json& ContentReader::AbsentValue() {
    // A reader for a missing key points at this shared null, so j_ can be followed without a null
    // check.
    static const Json kAbsent;
    return kAbsent;
}

bool ContentReader::Has(std::string_view key) const {
    // A key whose value is null counts as present.
    return j_->is_object() && j_->find(key) != j_->end();
}

ContentReader ContentReader::Required() const {
    ContentReader r = *this;
    // Only the copy is strict; the original stays as it was, and Child does not pass the mark on.
    r.required_ = true;
    return r;
}

bool ContentReader::Fail(std::string_view expected) {
    // A later failure must not replace the first, which is usually the cause. The result is false
    // in either case, so callers can return it directly.
    if (ok()) *error_ = {path_, Concat("expected ", expected)};
    return false;
}

bool ContentReader::Fail(std::string_view key, std::string_view expected) {
    if (ok()) *error_ = {JoinPath(path_, key), Concat("expected ", expected)};
    return false;
}

bool ContentReader::Report(std::string_view what) {
    if (ok()) *error_ = {path_, std::string(what)};
    return false;
}

bool ContentReader::FailGot(std::string_view expected) {
    return Fail(Concat(expected, ", got ", JsonForMessage(*j_)));
}

bool ContentReader::IsObject() {
    // FailGot returns false, so a wrong kind is both recorded and returned by this one expression.
    return ok() && (j_->is_object() || FailGot("an object"));
}

bool ContentReader::IsArray() {
    return ok() && (j_->is_array() || FailGot("a list"));
}

bool ContentReader::AsNumber(double& out, double min, double max) {
    if (!ok()) return false;
    if (!j_->is_number()) return FailGot(NumberText(min, max));
    const double value = j_->get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(value >= min && value <= max)) return FailGot(NumberText(min, max, true));
    out = value;
    return true;
}

bool ContentReader::AsNumber(float& out, float min, float max) {
    double value = 0;
    // The range is checked as double, before narrowing, so 1e300 against a finite float bound is
    // an error and not infinity.
    if (!AsNumber(value, static_cast<double>(min), static_cast<double>(max))) return false;
    out = static_cast<float>(value);
    return true;
}

bool ContentReader::AsInteger(int64_t& out, int64_t min, int64_t max) {
    if (!ok()) return false;
    // A number written with a fraction, even 3.0, is stored as a float and refused here.
    if (!j_->is_number_integer()) return FailGot(WholeText(min, max));
    // Must be settled before the signed conversion: 18446744073709551615 would turn into -1 and
    // could pass as a small value.
    const bool tooBig =
        j_->is_number_unsigned() && j_->get<uint64_t>() > static_cast<uint64_t>(max);
    const int64_t value = tooBig ? max : j_->get<int64_t>();
    if (tooBig || value < min || value > max) return FailGot(WholeText(min, max, true));
    out = value;
    return true;
}

bool ContentReader::AsBool(bool& out) {
    if (!ok()) return false;
    if (!j_->is_boolean()) return FailGot("true or false");
    out = j_->get<bool>();
    return true;
}

bool ContentReader::AsString(std::string& out) {
    if (!ok()) return false;
    if (!j_->is_string()) return FailGot("a string");
    out = j_->get<std::string>();
    return true;
}

bool ContentReader::AsVec3(vm::Vec3& out) {
    if (!ok()) return false;
    if (!j_->is_object()) return FailGot("{\"x\": …, \"y\": …, \"z\": …}");
    // A fresh reader drops this one's Required mark, so a missing axis keeps the value already in
    // out. If y fails, x may already have been written.
    ContentReader plain(*j_, *error_, path_);
    return plain.Number("x", out.x) && plain.Number("y", out.y) && plain.Number("z", out.z);
}

std::string ContentReader::ChoiceList(const char* const* names, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        // Three names give "a", "b" or "c". Testing for the first entry before the last keeps a
        // single name free of " or ".
        list += Concat(i == 0 ? "" : i + 1 == count ? " or " : ", ", "\"", names[i], "\"");
    }
    return list;
}

bool ContentReader::AsChoiceIndex(size_t& out, const char* const* names, size_t count) {
    if (!ok()) return false;
    if (j_->is_string()) {
        const std::string& text = j_->get_ref<const std::string&>();
        for (size_t i = 0; i < count; ++i) {
            // The match is exact, case included; of two equal names the earlier index wins.
            if (text == names[i]) {
                out = i;
                return true;
            }
        }
    }
    return FailGot(Concat("one of ", ChoiceList(names, count)));
}

// Null has two meanings that callers tell apart with ok(): still true when an optional key is
// missing, false after a failure. An absent reader does not complain that it is no object, so
// reads below a missing optional object pass quietly.
const Json* ContentReader::Find(std::string_view key, std::string_view expected) {
    if (!ok()) return nullptr;
    if (j_->is_object()) {
        if (auto it = j_->find(key); it != j_->end()) return &*it;
    } else if (!absent_) {
        FailGot("an object");
        return nullptr;
    }
    // Applies to an absent reader as well: a required key under a missing object is reported with
    // its full path.
    if (required_) Fail(key, Concat(expected, " (the key is missing)"));
    return nullptr;
}

ContentReader ContentReader::Child(std::string_view key, const Json* j) const {
    ContentReader child(j ? *j : AbsentValue(), *error_, JoinPath(path_, key));
    // Absent means the key was not there. A key holding null is not absent and fails the kind
    // check with "got null".
    child.absent_ = j == nullptr;
    return child;
}

bool ContentReader::Number(std::string_view key, float& out, float min, float max) {
    const Json* v = Find(key, "a number");
    // A missing optional key leaves out untouched, so callers set their default before the call.
    // Bool, String and Vec3 work the same way.
    return v ? Child(key, v).AsNumber(out, min, max) : ok();
}

bool ContentReader::Number(std::string_view key, std::optional<float>& out, float min, float max) {
    const Json* v = Find(key, "a number");
    if (!v) return ok();
    // Read into a local first, so a failed read leaves the optional as it was.
    float value = 0;
    if (!Child(key, v).AsNumber(value, min, max)) return false;
    out = value;
    return true;
}

bool ContentReader::Bool(std::string_view key, bool& out) {
    const Json* v = Find(key, "true or false");
    return v ? Child(key, v).AsBool(out) : ok();
}

bool ContentReader::String(std::string_view key, std::string& out) {
    const Json* v = Find(key, "a string");
    return v ? Child(key, v).AsString(out) : ok();
}

bool ContentReader::Vec3(std::string_view key, vm::Vec3& out) {
    const Json* v = Find(key, "{\"x\": …, \"y\": …, \"z\": …}");
    return v ? Child(key, v).AsVec3(out) : ok();
}

ContentReader ContentReader::Field(std::string_view key) {
    // No kind is checked here; that is left to the As call made on the result.
    return Child(key, Find(key, "a value"));
}

ContentReader ContentReader::Object(std::string_view key) {
    ContentReader child = Child(key, Find(key, "an object"));
    // The result of the check shows only in the shared error, so a child is returned even when the
    // value is of the wrong kind.
    if (!child.absent_) child.IsObject();
    return child;
}

ContentReader ContentReader::Array(std::string_view key) {
    ContentReader child = Child(key, Find(key, "a list"));
    if (!child.absent_) child.IsArray();
    return child;
}

ContentReader ContentReader::Item(size_t index) const {
    // A bad index is a caller's mistake, not bad content, so it stops the program; loop up to
    // size().
    VM_ASSERT(index < size(), "entry ", index, " of ", path_, " read past the end of its list");
    return ContentReader((*j_)[index], *error_, Concat(path_, "/", index));
}

bool ContentReader::Keys(std::span<const std::string_view> allowed) {
    // A value that is not an object passes here; reporting its kind is left to IsObject and the
    // keyed reads.
    if (!ok() || !j_->is_object()) return ok();
    for (const auto& [key, value] : j_->items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string known;
        // The list is built only once an unknown key is found. Json keeps its keys sorted, so with
        // several unknown keys the first by name is reported, not the first in the file.
        for (std::string_view k : allowed) known += Concat(known.empty() ? "" : ", ", k);
        *error_ = {JoinPath(path_, key),
                   Concat("unknown key \"", key, "\"; the known keys are ", known)};
        return false;
    }
    return true;
}

}  // namespace vm
