/*
 * Holds the out-of-line half of a variant-backed dynamic value: tolerant reads, copy-on-write
 * changes, text output and equality. Reads test the kind first and answer a mismatch with a
 * fallback or one of the shared empty constants, so lookups can be chained unchecked. Writes to
 * containers pass through mutableRecord or mutableList, which detach from other holders before
 * handing out a reference. Text output and comparison recurse through nested lists, and comparison
 * through records as well.
 */
#include "client/utils/Value.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quorvel::utils {
namespace {
// The accessors below return references, so a mismatch needs an object that outlives the call;
// these constants are shared by all values.
const Value::List kEmptyList;
const Value::Record kEmptyRecord;
const std::string kEmptyText;
const Value::MessagePtr kNoMessage;
const Value::ModelPtr kNoModel;
const Value kEmptyValue;

// int64 versus double without rounding the integer first.
bool sameNumber(int64_t i, double d) {
  // Both bounds are powers of two that a double holds exactly; -2^63 fits int64 and 2^63 does not,
  // hence "<" against ">=". Casting a double outside that range is undefined, so this test must
  // come before the cast. Comparing as integers keeps 9007199254740993 distinct from
  // 9007199254740992.0, which a conversion to double would make equal.
  if (std::isnan(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
  if (d != std::trunc(d)) return false;
  return static_cast<int64_t>(d) == i;
}
}  // namespace

Value::Value(MessagePtr m) {
  // A null pointer leaves the value Empty instead of a Message holding null, which toString would
  // dereference.
  if (m) mData = std::move(m);
}

Value::Value(ModelPtr m) {
  if (m) mData = std::move(m);
}

bool Value::isEmpty() const {
  switch (kind()) {
    case Kind::Empty:
      return true;
    case Kind::Bool:
      return !std::get<bool>(mData);
    case Kind::Int:
      return std::get<int64_t>(mData) == 0;
    case Kind::Real: {
      double d = std::get<double>(mData);
      // NaN needs its own test because it compares unequal to 0; -0 already passes the first one.
      return d == 0 || std::isnan(d);
    }
    case Kind::Text:
      return std::get<std::string>(mData).empty();
    default:
      return false;
  }
}

bool Value::asBool(bool fallback) const { return isBool() ? std::get<bool>(mData) : fallback; }

int64_t Value::asInt(int64_t fallback) const {
  if (isInt()) return std::get<int64_t>(mData);
  if (isReal()) {
    double d = std::get<double>(mData);
    // The range test guards the cast: NaN, infinities and numbers beyond int64 give the fallback,
    // while -2.9 becomes -2.
    if (std::isnan(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return fallback;
    return static_cast<int64_t>(d);
  }
  return fallback;
}

double Value::asNumber(double fallback) const {
  // Integers beyond 2^53 may round here, which is why mixed comparison goes through sameNumber.
  if (isInt()) return static_cast<double>(std::get<int64_t>(mData));
  if (isReal()) return std::get<double>(mData);
  return fallback;
}

const std::string& Value::asText() const {
  return isText() ? std::get<std::string>(mData) : kEmptyText;
}

const Value::List& Value::asList() const {
  return isList() ? *std::get<std::shared_ptr<List>>(mData) : kEmptyList;
}

const Value::Record& Value::asRecord() const {
  return isRecord() ? *std::get<std::shared_ptr<Record>>(mData) : kEmptyRecord;
}

const Value::MessagePtr& Value::asMessage() const {
  return isMessage() ? std::get<MessagePtr>(mData) : kNoMessage;
}

const Value::ModelPtr& Value::asModel() const {
  return isModel() ? std::get<ModelPtr>(mData) : kNoModel;
}

const Value& Value::get(std::string_view key) const {
  if (!isRecord()) return kEmptyValue;
  // The result refers into the record itself, so it must not be kept across a change to that entry
  // or past the record's life. The map's transparent comparator lets the key be looked up without
  // building a string.
  const Record& r = *std::get<std::shared_ptr<Record>>(mData);
  auto it = r.find(key);
  return it == r.end() ? kEmptyValue : it->second;
}

bool Value::has(std::string_view key) const {
  return isRecord() && std::get<std::shared_ptr<Record>>(mData)->count(key) > 0;
}

// Gives a record that this value alone holds. Any other kind is replaced by an empty record,
// losing its content, and a shared record is copied first. The copy is shallow: nested lists and
// records stay shared until they are written themselves. Don't write through the returned
// reference after copying this Value, since the copy shares the same map and would change too.
Value::Record& Value::mutableRecord() {
  if (!isRecord()) {
    mData = std::make_shared<Record>();
  } else if (std::get<std::shared_ptr<Record>>(mData).use_count() > 1) {
    mData = std::make_shared<Record>(*std::get<std::shared_ptr<Record>>(mData));
  }
  return *std::get<std::shared_ptr<Record>>(mData);
}

Value::List& Value::mutableList() {
  if (!isList()) {
    mData = std::make_shared<List>();
  } else if (std::get<std::shared_ptr<List>>(mData).use_count() > 1) {
    mData = std::make_shared<List>(*std::get<std::shared_ptr<List>>(mData));
  }
  return *std::get<std::shared_ptr<List>>(mData);
}

// Taking v by value also covers storing a record inside itself: the argument is a second holder,
// so the map is copied and no ownership cycle arises.
void Value::set(std::string key, Value v) { mutableRecord()[std::move(key)] = std::move(v); }

void Value::erase(std::string_view key) {
  // Leaving here keeps a non-record as it is; mutableRecord would turn it into an empty record.
  if (!isRecord()) return;
  Record& r = mutableRecord();
  if (auto it = r.find(key); it != r.end()) r.erase(it);
}

void Value::push(Value v) { mutableList().push_back(std::move(v)); }

size_t Value::size() const {
  if (isList()) return std::get<std::shared_ptr<List>>(mData)->size();
  if (isRecord()) return std::get<std::shared_ptr<Record>>(mData)->size();
  return 0;
}

std::string numberToString(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  if (d == 0) return "0";  // also -0
  char buf[400];
  if (d == std::trunc(d) && std::fabs(d) < 1e21) {
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    return std::string(buf, res.ptr);
  }
  // The shortest digits that read back as the same number, laid out as the
  // runtime writes numbers: plain decimals from 1e-6 up to 1e21, the
  // exponent form ("1e-7", "1.5e+300") only outside that range. A bare
  // shortest form would write 0.0001 as "1e-04", which players and table
  // keys would then see.
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  // From here the text is split into bare digits and a power of ten. For 0.000025, "2.5e-05" gives
  // digits "25", exp10 -5, k 2 and n -4, so four zeros follow "0." and the result is "0.000025".
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  std::string sign = sci.front() == '-' ? "-" : "";
  if (!sign.empty()) sci.remove_prefix(1);
  size_t e = sci.find('e');
  std::string digits(1, sci[0]);
  if (e > 1) digits.append(sci.substr(2, e - 2));  // skip the point
  int exp10 = 0;
  std::string_view expText = sci.substr(e + 1);
  // from_chars accepts a minus but no plus sign, so "+" has to go first.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
  const int k = static_cast<int>(digits.size());
  const int n = exp10 + 1;  // the point goes after n digits
  if (n >= k && n <= 21) return sign + digits + std::string(static_cast<size_t>(n - k), '0');
  if (n > 0 && n <= 21) return sign + digits.substr(0, n) + "." + digits.substr(n);
  // The smallest plain decimal is 1e-6, where n is -5; 1e-7 has n -6 and falls through to the
  // exponent form.
  if (n > -6 && n <= 0) return sign + "0." + std::string(static_cast<size_t>(-n), '0') + digits;
  std::string out = sign + digits.substr(0, 1);
  if (k > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  // The exponent is written afresh to drop to_chars' zero padding, so "1e-07" becomes "1e-7".
  out += exp10 < 0 ? "e-" : "e+";
  out += std::to_string(exp10 < 0 ? -exp10 : exp10);
  return out;
}

std::string Value::toString() const {
  switch (kind()) {
    case Kind::Empty:
      return "";
    case Kind::Bool:
      return std::get<bool>(mData) ? "true" : "false";
    case Kind::Int:
      return std::to_string(std::get<int64_t>(mData));
    case Kind::Real:
      return numberToString(std::get<double>(mData));
    case Kind::Text:
      return std::get<std::string>(mData);
    case Kind::List: {
      std::string out;
      bool first = true;
      // Nesting leaves no mark: [1, [2, 3]] gives "1,2,3", and an empty element leaves nothing
      // between its commas.
      for (const Value& v : asList()) {
        if (!first) out += ',';
        first = false;
        out += v.toString();
      }
      return out;
    }
    case Kind::Record:
      return "[record]";
    case Kind::Message:
      // The type only: a message's fields may carry key material.
      return "[message " + asMessage()->GetDescriptor()->full_name() + "]";
    case Kind::Model:
      return "[model " + model::nameOf(*asModel()) + "]";
  }
  return "";
}

bool operator==(const Value& a, const Value& b) {
  using K = Value::Kind;
  // Numbers are handled before the kind test because Int 2 and Real 2.0 are equal despite
  // differing kinds. NaN equals nothing, so a list holding it is unequal even to its own copy.
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
    if (a.isReal() && b.isReal()) return a.asNumber() == b.asNumber();
    return a.isInt() ? sameNumber(a.asInt(), b.asNumber()) : sameNumber(b.asInt(), a.asNumber());
  }
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case K::Empty:
      return true;
    case K::Bool:
      return a.asBool() == b.asBool();
    case K::Text:
      return a.asText() == b.asText();
    case K::List:
      return a.asList() == b.asList();
    case K::Record:
      return a.asRecord() == b.asRecord();
    case K::Message:
      return a.asMessage() == b.asMessage();
    case K::Model:
      return a.asModel() == b.asModel();
    default:
      return false;
  }
}

const Value& Value::empty() { return kEmptyValue; }

}  // namespace quorvel::utils
