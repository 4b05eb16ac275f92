#pragma once
// The seam where the Android port plugs in its Java side. Services that talk to the maker's
// Android plug-ins (adverts, analytics, the offerwall) create plug-in objects by class name and
// call their methods by name, exactly as they would through JNI; the port installs a runtime that
// does it over JNI, and desktop builds install none, so every plug-in object reads as missing and
// the services take their documented "plug-in missing" paths. Tests install a recording runtime.
//
// Everything here runs on the game's main thread; a runtime that receives callbacks on another
// thread hands them over before invoking a listener (see docs/android.md).
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Java {

class JavaListener;

// One argument or result of a Java call: nothing (void), a flag, an integer, a string, a string
// array, or a listener object implementing a Java interface.
using Value = std::variant<std::monostate, bool, int, std::string, std::vector<std::string>, JavaListener*>;

// A C++ object that stands for a Java interface implementation (a JNI proxy): the plug-in calls
// its methods by name. It must outlive every plug-in object that holds it.
class JavaListener {
 public:
  virtual ~JavaListener() = default;
  // The fully qualified Java interface, e.g. "com.example.IListener".
  virtual std::string_view InterfaceName() const = 0;
  virtual void Invoke(std::string_view method, std::span<const Value> args) = 0;
};

// An instance of a Java class created by the runtime.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual Value Call(std::string_view method, std::span<const Value> args) = 0;
};

class JavaRuntime {
 public:
  virtual ~JavaRuntime() = default;
  // A new object of `className` made with its constructor without arguments, or null when the
  // class is not there.
  virtual std::unique_ptr<JavaObject> NewObject(std::string_view className) = 0;
  // A static method of `className`; false when the class or method is not there.
  virtual bool CallStatic(std::string_view className, std::string_view method, std::span<const Value> args) = 0;
};

// The installed runtime, or null (desktop builds).
JavaRuntime* Runtime();
// Installs (or, with null, removes) the runtime. Wiring, not state: a reset of the process state
// keeps it.
void InstallRuntime(std::shared_ptr<JavaRuntime> runtime);

// A flag result: true only for a bool Value holding true.
inline bool IsTrue(const Value& value) { return std::holds_alternative<bool>(value) && std::get<bool>(value); }

}  // namespace Engine::Java
