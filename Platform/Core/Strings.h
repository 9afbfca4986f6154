#pragma once

#include <QString>

#include <tsl/ordered_map.h>

#include <optional>
#include <vector>

// Only the letters A to Z have a case here, and no locale has a say: these texts are keys and stored formats.
namespace Strings {

bool EqualsIgnoreCase(QStringView A, QStringView B);
bool StartsWithIgnoreCase(QStringView Text, QStringView Prefix);
bool EndsWithIgnoreCase(QStringView Text, QStringView Suffix);
bool ContainsIgnoreCase(const QString& Text, const QString& Wanted);
QString ToUpperAscii(QString Text);
QString ToLowerAscii(QString Text);

// The number that the text begins with, after any blanks; 0 when it begins with none.
double LeadingNumber(QStringView Text);
int LeadingInteger(QStringView Text);

// The finite number that the whole text is, apart from blanks around it.
std::optional<double> ParseNumber(QStringView Text);

// Rounded to six decimals, without trailing zeros beyond MinDecimals: 2 gives "2.0", 0.25 gives "0.25".
QString SanitizeFloat(double Value, int MinDecimals = 1);

// 32 upper-case hexadecimal digits, never the same twice.
QString NewGuid();

struct HashIgnoreCase {
    std::size_t operator()(QStringView Text) const;
};

struct EqualIgnoreCase {
    bool operator()(QStringView A, QStringView B) const { return EqualsIgnoreCase(A, B); }
};

} // namespace Strings

// A map that iterates in insertion order. Its iterators give a writable value through `.value()`.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, Equal, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

// The map for text keys wherever order reaches a screen, a file or a request. Keys ignore ASCII case.
template <class Value>
using StringMap = OrderedMap<QString, Value, Strings::HashIgnoreCase, Strings::EqualIgnoreCase>;

// The value under a key of any map, or null.
template <class Map, class Key>
auto* FindValue(Map& Entries, const Key& Wanted)
{
    return Entries.count(Wanted) ? &Entries.at(Wanted) : nullptr;
}
