#pragma once
// Bounded reads of the fixed text fields of the records, which may lack a
// terminator.
#include <cstddef>
#include <cstring>
#include <string>

template <std::size_t N> inline std::size_t fieldLength(const char (&field)[N]) { return ::strnlen(field, N); }

template <std::size_t N> inline bool fieldEmpty(const char (&field)[N]) { return field[0] == '\0'; }

// The field's text equals s exactly (s is NUL-terminated).
template <std::size_t N> inline bool fieldEquals(const char (&field)[N], const char* s)
{
    std::size_t n = fieldLength(field);
    return std::strlen(s) == n && std::memcmp(field, s, n) == 0;
}

template <std::size_t N> inline std::string fieldString(const char (&field)[N])
{
    return std::string(field, fieldLength(field));
}

// "%s%s" of a record's family and given name (a band or a house head).
template <class Record> inline std::string fieldFullName(const Record& r)
{
    return fieldString(r.familyName) + fieldString(r.givenName);
}
