#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/resource_data.hpp"
#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/expression/object_data_tags.hpp"
#include "tvx/core/expression/value.hpp"

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tvx {

// Why a built-in function or method failed, as a text for the user.
struct EvaluateIntrinsicError {
  std::string message;

  friend bool operator==(const EvaluateIntrinsicError&, const EvaluateIntrinsicError&) = default;
};

// What a built-in function, method or computed value gives: 0 the value,
// 1 the error.
using IntrinsicResult = std::variant<Value, EvaluateIntrinsicError>;

// A built-in function's body; the alternative index is its argument count.
using FunctionCallable = std::variant<std::function<IntrinsicResult()>,
                                      std::function<IntrinsicResult(const Value&)>,
                                      std::function<IntrinsicResult(const Value&, const Value&)>,
                                      std::function<IntrinsicResult(const Value&, const Value&, const Value&)>>;

// A method's body: 0 takes the object only, 1 the object and one argument.
using MethodCallable = std::variant<std::function<IntrinsicResult(const Value&)>,
                                    std::function<IntrinsicResult(const Value&, const Value&)>>;

// All names and type names in symbols are views of static texts: a symbol
// owns no character data.

// Members of the object types: the evaluator reads them through the data
// getter of `tag`; `type` is the expression type name of the member.
struct ProjectSymbol {
  std::string_view name;
  ProjectDataTag tag = ProjectDataTag::Name;
  std::string_view type;
};

struct LayoutSymbol {
  std::string_view name;
  LayoutDataTag tag = LayoutDataTag::Name;
  std::string_view type;
};

struct StorepointSymbol {
  std::string_view name;
  StorepointDataTag tag = StorepointDataTag::Uuid;
  std::string_view type;
};

struct ActivitySymbol {
  std::string_view name;
  ActivityDataTag tag;
  std::string_view type;
};

struct ResourceSymbol {
  std::string_view name;
  ResourceDataTag tag = ResourceDataTag::Name;
  std::string_view type;
};

// One signature of something callable. `parameter_names` and
// `parameter_types` have one entry per parameter, in the order written; an
// argument must have exactly the parameter's type name.
template <class Callable>
struct Signature {
  std::string_view name;
  Callable callable;
  std::vector<std::string_view> parameter_names;
  std::vector<std::string_view> parameter_types;
  std::string_view result_type;
};

// A built-in function of one signature.
using FunctionSymbol = Signature<FunctionCallable>;

// The signatures of one function name, in the order they are tried; a call
// records the position of the signature chosen.
struct FunctionOverloadSet {
  std::string_view name;
  std::vector<FunctionSymbol> overloads;
};

// A method of an object type, of one signature.
using MethodSymbol = Signature<MethodCallable>;

struct MethodOverloadSet {
  std::string_view name;
  std::string_view owner_type;
  std::vector<MethodSymbol> overloads;
};

struct Scope;

// An object type: its name is the type name, and it owns the scope of its
// members. Copies are deep: a copy shares nothing with its source.
struct StructSymbol {
  std::string_view name;
  std::unique_ptr<Scope> members;

  // A new type with an empty member scope.
  explicit StructSymbol(std::string_view typeName);
  StructSymbol(const StructSymbol& other);
  StructSymbol& operator=(const StructSymbol& other);
  StructSymbol(StructSymbol&&) noexcept;
  StructSymbol& operator=(StructSymbol&&) noexcept;
  ~StructSymbol();
};

// A name whose value is bound when an evaluation starts ("This Activity").
struct TypedSymbol {
  std::string_view name;
  std::string_view type;
};

// A value computed afresh at each use ("Today").
struct ComputedValueSymbol {
  std::string_view name;
  std::function<IntrinsicResult()> compute;
  std::string_view type;
};

// The kinds in their fixed order: the semantic analysis and the evaluator
// dispatch on the index.
using Symbol = std::variant<ProjectSymbol,       // 0
                            LayoutSymbol,        // 1
                            StorepointSymbol,    // 2
                            ActivitySymbol,      // 3
                            ResourceSymbol,      // 4
                            FunctionSymbol,      // 5
                            FunctionOverloadSet, // 6
                            MethodSymbol,        // 7
                            MethodOverloadSet,   // 8
                            StructSymbol,        // 9
                            TypedSymbol,         // 10
                            ComputedValueSymbol  // 11
                            >;

// A named table of symbols, each under its own name (exact bytes).
struct Scope {
  std::string_view name;
  std::unordered_map<std::string_view, Symbol> symbols;
};

// The scopes a name is looked up in, outermost first. The scopes must
// outlive the chain.
using ScopeChain = boost::container::small_vector<const Scope*, 8>;

// No limit on the number of scopes searched.
inline constexpr std::int32_t unlimited_scopes = std::numeric_limits<std::int32_t>::max();

// The name of any symbol.
std::string_view symbol_name(const Symbol& symbol);

// Adds the symbol under its own name. When the scope already has that name
// the scope is unchanged, the symbol is dropped and the result is false.
bool insert_symbol(Scope& scope, Symbol symbol);

// The symbol of that name in the innermost of the last `limit` scopes of the
// chain that defines it; null when none does.
const Symbol* find_symbol(const ScopeChain& chain, std::string_view name, std::int32_t limit);

} // namespace tvx
