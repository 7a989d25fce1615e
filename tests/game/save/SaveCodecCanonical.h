/*
 * Turns decoded save values into JSON that tests compare with ==, and picks the C++ type to decode
 * from a type name known only at run time. Entry joins the label from TypeName with the value that
 * the Of overloads build, records calling back into Of for their members. Decode and Reencode go
 * through WithType, which turns the label back into a template argument. The labels in TypeName
 * and the strings in WithType must stay in step, or a value can be printed that can't be decoded
 * by name.
 */
#pragma once

// Saved values as the canonical JSON that tools/mono prints for BinaryFormatter's side:
// {"type": ..., "value": ...}, doubles and floats as the hex of their bits so that -0.0 and
// NaN compare exactly, record members by name.

#include "game/save/SaveCodec.h"

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace canonical {

using nlohmann::json;

// digits is the zero-padded width: 16 for a double and 8 for a float, so 1.0 gives
// "3ff0000000000000" and 1.0f gives "3f800000". The buffer just fits 16 digits and the terminator.
inline json Hex(std::uint64_t bits, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(bits));
    return text;
}

inline json Of(int v) {
    return v;
}
inline json Of(bool v) {
    return v;
}
inline json Of(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Hex(bits, 16);
}
inline json Of(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Hex(bits, 8);
}
inline json Of(const DateTime& v) {
    return {{"ticks", v.ticks}, {"kind", static_cast<int>(v.kind)}};
}
inline json Of(const GeneralMath& v) {
    return {{"value", Of(v.value)}, {"exponent", v.exponent}};
}

// Declared ahead of the vector template because the records live outside this namespace:
// argument-dependent lookup would not find these overloads, so the template can call only what is
// declared before it.
json Of(const Mission& v);
json Of(const Mine& v);
json Of(const Age& v);
json Of(const Collection& v);

template <class E> json Of(const std::vector<E>& items) {
    // Starting from an array rather than a default json makes an empty list print as [] and not as
    // null.
    json array = json::array();
    for (const auto& item : items) {
        // A std::vector<bool> may hand out a proxy object; the cast makes it a real bool, so that
        // Of(bool) is chosen.
        array.push_back(Of(static_cast<const E&>(item)));
    }
    return array;
}

inline json Of(const Mission& v) {
    return {{"missionCount", v.missionCount},
            {"missionIds", Of(v.missionIds)},
            {"missionProduct", Of(v.missionProduct)}};
}
inline json Of(const Mine& v) {
    return {{"clickLevel", v.clickLevel},
            {"autoLevel", v.autoLevel},
            {"product", Of(v.product)},
            {"mission", Of(v.mission)}};
}
inline json Of(const Age& v) {
    return {{"size", v.size},
            {"levels", Of(v.levels)},
            {"products", Of(v.products)},
            {"missions", Of(v.missions)}};
}
inline json Of(const Collection& v) {
    return {{"index", v.index},
            {"isPartUnlocked", Of(v.isPartUnlocked)},
            {"isCollected", v.isCollected},
            {"partSize", v.PartSize()}};
}

// Left without a definition, so that Entry on a type with no label fails to link instead of
// printing a wrong one.
template <class T> const char* TypeName();
template <> inline const char* TypeName<int>() {
    return "int";
}
template <> inline const char* TypeName<bool>() {
    return "bool";
}
template <> inline const char* TypeName<DateTime>() {
    return "datetime";
}
template <> inline const char* TypeName<std::vector<int>>() {
    return "list<int>";
}
template <> inline const char* TypeName<std::vector<bool>>() {
    return "list<bool>";
}
template <> inline const char* TypeName<std::vector<double>>() {
    return "list<double>";
}
template <> inline const char* TypeName<std::vector<float>>() {
    return "list<float>";
}
template <> inline const char* TypeName<std::vector<Mine>>() {
    return "list<Mine>";
}
template <> inline const char* TypeName<std::vector<Age>>() {
    return "list<Age>";
}
template <> inline const char* TypeName<std::vector<Collection>>() {
    return "list<Collection>";
}

template <class T> json Entry(const T& value) {
    return {{"type", TypeName<T>()}, {"value", Of(value)}};
}

// Calls f with a null pointer of the saved type named `type`.
template <class F> auto WithType(const std::string& type, F f) {
    // The pointer only carries the type and is not to be dereferenced. The branches share one
    // deduced return type, so f must return the same type whichever pointer it gets.
    if (type == "int")
        return f(static_cast<int*>(nullptr));
    if (type == "bool")
        return f(static_cast<bool*>(nullptr));
    if (type == "datetime")
        return f(static_cast<DateTime*>(nullptr));
    if (type == "list<int>")
        return f(static_cast<std::vector<int>*>(nullptr));
    if (type == "list<bool>")
        return f(static_cast<std::vector<bool>*>(nullptr));
    if (type == "list<double>")
        return f(static_cast<std::vector<double>*>(nullptr));
    if (type == "list<float>")
        return f(static_cast<std::vector<float>*>(nullptr));
    if (type == "list<Mine>")
        return f(static_cast<std::vector<Mine>*>(nullptr));
    if (type == "list<Age>")
        return f(static_cast<std::vector<Age>*>(nullptr));
    if (type == "list<Collection>")
        return f(static_cast<std::vector<Collection>*>(nullptr));
    throw std::invalid_argument("not a saved type: " + type);
}

inline json Decode(const std::string& type, std::span<const std::uint8_t> bytes) {
    return WithType(type, [&](auto* t) {
        using T = std::remove_pointer_t<decltype(t)>;
        return Entry(SaveCodec::Decode<T>(bytes));
    });
}

// The bytes our writer makes of what `bytes` hold.
inline std::vector<std::uint8_t> Reencode(const std::string& type,
                                          std::span<const std::uint8_t> bytes) {
    return WithType(type, [&](auto* t) {
        using T = std::remove_pointer_t<decltype(t)>;
        return SaveCodec::Encode(SaveCodec::Decode<T>(bytes));
    });
}

} // namespace canonical
