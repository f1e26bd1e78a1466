#pragma once
// JSON for plain records. Keys keep insertion order, so a record that writes its fields in declaration
// order produces them in that order. Nothing here throws to the caller.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

using Json = nlohmann::ordered_json;

template <class T>
struct IsNumberList : std::false_type {};
template <class U>
struct IsNumberList<std::vector<U>> : std::bool_constant<std::is_arithmetic_v<U>> {};

// The value behind `text`, or nothing with `error` describing the first problem.
std::optional<Json> ParseJson(std::string_view text, std::string& error);

// Compact text without spaces. Invalid UTF-8 inside strings is replaced (U+FFFD) instead of throwing, so a
// damaged name can never abort a save.
std::string DumpJson(const Json& value);

template <class T>
void WriteMember(Json& object, const char* name, const T& field) {
    object[name] = field;
}

// Assigns `field` from `value` only when it fits the field's type: integers within the type's range,
// finite numbers within a floating field's range, lists element by element. Returns whether it assigned.
template <class T>
bool ReadValue(const Json& value, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        field = value.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            field = static_cast<T>(v);
            return true;
        }
        if (value.is_number_integer()) {
            auto v = value.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return false;
            } else {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
            }
            field = static_cast<T>(v);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        // A number beyond the field's range would turn into infinity (or be undefined to convert).
        if (!value.is_number()) return false;
        double v = value.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        field = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        field = value.get<std::string>();
        return true;
    } else if constexpr (IsNumberList<T>::value) {
        // nlohmann converts list elements without any range check.
        if (!value.is_array()) return false;
        T parsed;
        parsed.reserve(value.size());
        for (const Json& element : value) {
            typename T::value_type item{};
            if (!ReadValue(element, item)) return false;
            parsed.push_back(item);
        }
        field = std::move(parsed);
        return true;
    } else {
        // Containers and nested records: nlohmann reports a mismatch by throwing, which stops here.
        try {
            T parsed = value.template get<T>();
            field = std::move(parsed);
            return true;
        } catch (const Json::exception&) {
            return false;
        }
    }
}

// Assigns `field` from member `name` only when `object` is an object holding that member with a value
// that fits the field's type (see ReadValue); otherwise the field keeps its value. Returns whether it
// assigned.
template <class T>
bool ReadMember(const Json& object, const char* name, T& field) {
    if (!object.is_object()) return false;
    auto it = object.find(name);
    if (it == object.end()) return false;
    return ReadValue(*it, field);
}

// Records opt in with two members:
//   void WriteJson(Json& object) const;   // WriteMember for every field, in declaration order
//   void ReadJson(const Json& object);    // ReadMember for every field
template <class T>
std::string ToJson(const T& record) {
    Json object = Json::object();
    record.WriteJson(object);
    return DumpJson(object);
}

// Reads `text` over `record`: members present overwrite their fields, missing ones keep the values the
// record already holds, unknown ones are ignored. False (record untouched) when the text is not a JSON
// object.
template <class T>
bool ReadJsonOver(std::string_view text, T& record, std::string& error) {
    std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        error = "expected a JSON object";
        return false;
    }
    record.ReadJson(*parsed);
    return true;
}

}  // namespace platform
