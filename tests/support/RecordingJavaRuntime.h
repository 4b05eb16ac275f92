#pragma once
// A stand-in for the Android port's Java runtime: it makes objects of the classes a test lists,
// records every call and answers flag calls from a table, so the services' bridge paths can be
// tested on the desktop. Installed for the life of the object.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/javabridge/JavaBridge.h"

namespace Testing {

class RecordingJavaRuntime : public Engine::Java::JavaRuntime,
                             public std::enable_shared_from_this<RecordingJavaRuntime> {
 public:
  struct Call {
    std::string target;  // class name of the object, or of the class for static calls
    std::string method;
    std::vector<Engine::Java::Value> args;
  };

  static std::shared_ptr<RecordingJavaRuntime> Install(std::set<std::string> classes) {
    auto runtime = std::make_shared<RecordingJavaRuntime>();
    runtime->classes = std::move(classes);
    Engine::Java::InstallRuntime(runtime);
    return runtime;
  }
  ~RecordingJavaRuntime() override = default;
  static void Uninstall() { Engine::Java::InstallRuntime(nullptr); }

  std::unique_ptr<Engine::Java::JavaObject> NewObject(std::string_view className) override {
    created.emplace_back(className);
    if (!classes.count(std::string(className))) return nullptr;
    return std::make_unique<Object>(*this, std::string(className));
  }
  bool CallStatic(std::string_view className, std::string_view method,
                  std::span<const Engine::Java::Value> args) override {
    calls.push_back({std::string(className), std::string(method), {args.begin(), args.end()}});
    return classes.count(std::string(className)) > 0;
  }

  // Calls of `method` on any object or class.
  std::vector<const Call*> CallsOf(std::string_view method) const {
    std::vector<const Call*> out;
    for (const Call& c : calls) {
      if (c.method == method) out.push_back(&c);
    }
    return out;
  }

  std::set<std::string> classes;                // classes that exist
  std::map<std::string, bool> answers;          // "Class.method" → the flag it returns
  std::vector<std::string> created;             // every NewObject request, in order
  std::vector<Call> calls;

 private:
  class Object final : public Engine::Java::JavaObject {
   public:
    Object(RecordingJavaRuntime& runtime, std::string className) : runtime_(runtime), class_(std::move(className)) {}
    Engine::Java::Value Call(std::string_view method, std::span<const Engine::Java::Value> args) override {
      runtime_.calls.push_back({class_, std::string(method), {args.begin(), args.end()}});
      const auto answer = runtime_.answers.find(class_ + "." + std::string(method));
      if (answer == runtime_.answers.end()) return {};
      return answer->second;
    }

   private:
    RecordingJavaRuntime& runtime_;
    std::string class_;
  };
};

}  // namespace Testing
