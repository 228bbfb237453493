#pragma once
// The one dynamic value of update objects, model stores and table records:
// empty, boolean, exact 64-bit integer, real, text, list, record, wire
// message or model. Lists and records are shared until written (copy on
// write), so passing a record around is cheap.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace quorvel::model {
class Model;
// The model's name, for a value's text form: defined with the models, so
// that a value holds a model without including it.
const std::string& nameOf(const Model& model);
}  // namespace quorvel::model

namespace quorvel::utils {

// A 64-bit integer as the wire runtime hands it over. It is an object, so it
// is never empty: a model stores one that holds zero as the number 0.
struct WireInt64 {
  int64_t value = 0;
};

class Value {
 public:
  enum class Kind { Empty, Bool, Int, Real, Text, List, Record, Message, Model };
  using List = std::vector<Value>;
  using Record = std::map<std::string, Value, std::less<>>;
  using MessagePtr = std::shared_ptr<const google::protobuf::Message>;
  using ModelPtr = std::shared_ptr<model::Model>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : mData(b) {}
  template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                             !std::is_same_v<I, char>,
                                         int> = 0>
  Value(I i) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
      if (i > static_cast<uint64_t>(INT64_MAX)) {
        mData = static_cast<double>(i);
        return;
      }
    }
    mData = static_cast<int64_t>(i);
  }
  Value(WireInt64 w) : mData(w.value) {}
  Value(double d) : mData(d) {}
  Value(float f) : mData(static_cast<double>(f)) {}
  Value(const char* s) : mData(std::string(s ? s : "")) {}
  Value(std::string s) : mData(std::move(s)) {}
  Value(std::string_view s) : mData(std::string(s)) {}
  Value(List l) : mData(std::make_shared<List>(std::move(l))) {}
  Value(Record r) : mData(std::make_shared<Record>(std::move(r))) {}
  Value(MessagePtr m);
  Value(ModelPtr m);
  template <typename M,
            std::enable_if_t<std::is_base_of_v<model::Model, M> && !std::is_same_v<M, model::Model>,
                             int> = 0>
  Value(std::shared_ptr<M> m) : Value(ModelPtr(std::move(m))) {}

  Kind kind() const { return static_cast<Kind>(mData.index()); }
  bool isNull() const { return kind() == Kind::Empty; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isReal() const { return kind() == Kind::Real; }
  bool isNumber() const { return isInt() || isReal(); }
  bool isText() const { return kind() == Kind::Text; }
  bool isList() const { return kind() == Kind::List; }
  bool isRecord() const { return kind() == Kind::Record; }
  bool isMessage() const { return kind() == Kind::Message; }
  bool isModel() const { return kind() == Kind::Model; }

  // The empty-value rule of the model stores: nothing, null, false, 0, NaN
  // and "" are empty; every other value (any list, record, message or model,
  // whatever it holds, and the texts "0" and "false") is not.
  bool isEmpty() const;
  // The opposite of isEmpty.
  bool truthy() const { return !isEmpty(); }

  // Reads with defaults: a value of another kind gives the default.
  bool asBool(bool fallback = false) const;
  int64_t asInt(int64_t fallback = 0) const;  // a real is truncated toward zero
  double asNumber(double fallback = 0) const;
  const std::string& asText() const;  // "" unless a text
  const List& asList() const;         // the shared empty list unless a list
  const Record& asRecord() const;     // the shared empty record unless a record
  const MessagePtr& asMessage() const;
  const ModelPtr& asModel() const;

  // Record access. get() of a missing key, or on a non-record, is empty.
  const Value& get(std::string_view key) const;
  bool has(std::string_view key) const;
  // Writes turn the value into a record (or list) first when it is not one.
  void set(std::string key, Value v);
  void erase(std::string_view key);
  void push(Value v);
  size_t size() const;  // elements of a list, entries of a record, else 0
  Record& mutableRecord();
  List& mutableList();

  // Decimal text form: integers exactly; reals in their shortest digits,
  // without exponent from 1e-6 up to 1e21; NaN as "NaN"; lists joined
  // with ",".
  std::string toString() const;

  // Numbers compare by value across integer and real; lists and records
  // element by element; messages and models by identity.
  friend bool operator==(const Value& a, const Value& b);
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

  static const Value& empty();

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<List>,
               std::shared_ptr<Record>, MessagePtr, ModelPtr>
      mData;
};

// The decimal text of a real number as Value::toString writes it.
std::string numberToString(double d);

}  // namespace quorvel::utils
