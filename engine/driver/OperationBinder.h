#pragma once
// Binds C++ functions as driver operations, one line each, deducing the
// parameter and result types from the function pointer:
//
//   OperationBinder<Shop> shop(table, "Shop", [] () -> Shop& { return TheShop(); });
//   shop.Bind("Price", &Shop::Price);        // int32_t Price(ItemKind kind, bool sale)
//   shop.Bind("Restock", &Shop::Restock);    // void Restock(int32_t count, int32_t& added)
//
// Parameters taken by value or const reference are read from "args" in order
// through DriverValue<T>; non-const references are out parameters: they start
// value-initialised, are not passed in "args" and come back in "out" in order.
// A static function or free function runs without the object. A parameter or
// result type without a DriverValue does not compile, so such a function
// cannot be bound by mistake.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/driver/DriverError.h"
#include "engine/driver/DriverValue.h"
#include "engine/driver/OperationTable.h"

namespace engine {

namespace binding {

template <typename P>
inline constexpr bool kIsOut = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <typename P>
using Bare = std::remove_cvref_t<P>;

// What holds a parameter during the call: the value read from "args" (a
// std::string for a std::string_view), or the out parameter's value.
template <typename P, bool out = kIsOut<P>>
struct Holder {
  using type = Bare<P>;
};
template <typename P>
struct Holder<P, false> {
  using type = std::remove_cvref_t<decltype(DriverValue<Bare<P>>::FromJson(std::declval<const nlohmann::json&>()))>;
};

// For each parameter, its position among the parameters passed in "args".
template <typename... P>
constexpr std::array<size_t, sizeof...(P)> ArgumentPositions() {
  constexpr std::array<bool, sizeof...(P) + 1> out{kIsOut<P>..., false};
  std::array<size_t, sizeof...(P)> positions{};
  size_t next = 0;
  for (size_t i = 0; i < sizeof...(P); ++i) {
    positions[i] = next;
    if (!out[i]) ++next;
  }
  return positions;
}

template <typename... P>
OperationSignature SignatureOf(std::string result) {
  OperationSignature signature;
  signature.result = std::move(result);
  ((kIsOut<P> ? signature.out : signature.params).push_back(DriverValue<Bare<P>>::TypeName()), ...);
  return signature;
}

template <typename R>
std::string ResultType() {
  if constexpr (std::is_void_v<R>)
    return "void";
  else
    return DriverValue<Bare<R>>::TypeName();
}

inline std::string Joined(const std::vector<std::string>& types) {
  std::string text;
  for (const std::string& type : types) text += (text.empty() ? "" : ", ") + type;
  return text;
}

template <typename P>
typename Holder<P>::type Read(const std::string& operation, const nlohmann::json& args, size_t position) {
  if constexpr (kIsOut<P>) {
    return typename Holder<P>::type{};
  } else {
    try {
      return DriverValue<Bare<P>>::FromJson(args[position]);
    } catch (const ValueError& e) {
      throw DriverError(operation + ": argument " + std::to_string(position + 1) + " (" +
                        DriverValue<Bare<P>>::TypeName() + "): " + e.what());
    }
  }
}

// Reads the arguments, runs `call` on the held values and writes the reply.
template <typename R, typename... P, size_t... I, typename Call>
OperationReply Invoke(const std::string& operation, const OperationSignature& signature, const nlohmann::json& args,
                      std::index_sequence<I...>, Call&& call) {
  const size_t given = args.is_array() ? args.size() : 0;
  if (given != signature.params.size()) {
    throw DriverError(operation + " takes " + std::to_string(signature.params.size()) + " arguments (" +
                      Joined(signature.params) + "), got " + std::to_string(given));
  }
  [[maybe_unused]] static constexpr auto positions = ArgumentPositions<P...>();
  // Braced initialisation reads the arguments left to right.
  std::tuple<typename Holder<P>::type...> held{Read<P>(operation, args, positions[I])...};
  OperationReply reply;
  if constexpr (std::is_void_v<R>) {
    call(std::get<I>(held)...);
  } else {
    reply.result = DriverValue<Bare<R>>::ToJson(call(std::get<I>(held)...));
  }
  (
      [&] {
        if constexpr (kIsOut<P>) reply.out.push_back(DriverValue<Bare<P>>::ToJson(std::get<I>(held)));
      }(),
      ...);
  return reply;
}

}  // namespace binding

// Binds the operations of one target, an object of class C that `resolve`
// finds at each call (it throws DriverError when the object is not there),
// into an OperationTable.
template <typename C>
class OperationBinder {
 public:
  using Resolve = std::function<C&()>;
  enum class Reach { OnlyWithTarget, AlsoWithoutTarget };

  OperationBinder(OperationTable& table, std::string target, Resolve resolve, Reach reach = Reach::OnlyWithTarget)
      : table_(table), target_(std::move(target)), resolve_(std::move(resolve)), reach_(reach) {}

  // A member function of C or of a base of C.
  template <typename B, typename R, typename... P>
  requires std::is_base_of_v<B, C>
  void Bind(std::string name, R (B::*member)(P...)) {
    Add<R, P...>(std::move(name), [resolve = resolve_, member](auto&&... held) -> R {
      C& object = resolve();
      return (object.*member)(std::forward<decltype(held)>(held)...);
    });
  }

  template <typename B, typename R, typename... P>
  requires std::is_base_of_v<B, C>
  void Bind(std::string name, R (B::*member)(P...) const) {
    Add<R, P...>(std::move(name), [resolve = resolve_, member](auto&&... held) -> R {
      const C& object = resolve();
      return (object.*member)(std::forward<decltype(held)>(held)...);
    });
  }

  // A static member function: runs without looking for the object.
  template <typename R, typename... P>
  void Bind(std::string name, R (*function)(P...)) {
    Add<R, P...>(std::move(name),
                 [function](auto&&... held) -> R { return function(std::forward<decltype(held)>(held)...); });
  }

 private:
  template <typename R, typename... P, typename Call>
  void Add(std::string name, Call call) {
    OperationTable::Entry entry;
    entry.target = target_;
    entry.name = name;
    entry.signature = binding::SignatureOf<P...>(binding::ResultType<R>());
    entry.reachableWithoutTarget = reach_ == Reach::AlsoWithoutTarget;
    entry.invoke = [name, signature = entry.signature, call = std::move(call)](const nlohmann::json& args) {
      return binding::Invoke<R, P...>(name, signature, args, std::index_sequence_for<P...>{}, call);
    };
    table_.Add(std::move(entry));
  }

  OperationTable& table_;
  std::string target_;
  Resolve resolve_;
  Reach reach_;
};

}  // namespace engine
