#pragma once
// Runs numbered startup steps one after another, in the order they were added. A step leaves the
// queue only by EndStep; its number is for the progress display and uniqueness.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Tavrin::Startup {

class IStartupController {
 public:
  virtual ~IStartupController() = default;
  // Stops every routine the controller runs (the version block halts the startup with it).
  virtual void StopAllRoutines() = 0;
};

class StepsLoader {
 public:
  class Step {
   public:
    Step(int number, std::string name) : number_(number), name_(std::move(name)) {}
    virtual ~Step() = default;

    int Number() const { return number_; }
    const std::string& Name() const { return name_; }
    StepsLoader* Loader() const { return loader_; }

    // The step's work; it calls EndStep before it finishes.
    virtual Engine::Routine Act() = 0;
    void EndStep();
    // Raises StepFailed (when anyone listens); the step stays in the queue.
    void FailStep(const std::string& message);

    template <class T>
    bool TryGetStep(T*& step) const {
      step = loader_ ? loader_->Find<T>() : nullptr;
      return step != nullptr;
    }

   private:
    friend class StepsLoader;
    int number_;
    std::string name_;
    StepsLoader* loader_ = nullptr;
  };

  Engine::Event<Step&> StepStarted;
  Engine::Event<Step&, const std::string&> StepFailed;

  explicit StepsLoader(IStartupController& controller) : startupController_(&controller) {}

  IStartupController& StartupController() const { return *startupController_; }
  // Registers and queues a step; a second step of the same class or number is logged and dropped.
  template <class T>
  void AddStep(std::unique_ptr<T> step) {
    AddStep(std::move(step), std::type_index(typeid(T)));
  }
  // The loader routine: runs the queued steps to the end of the queue.
  Engine::Routine Start();
  int MaxStepNumber() const;
  std::size_t PendingCount() const { return steps_.size(); }

 private:
  void AddStep(std::unique_ptr<Step> step, std::type_index type);
  template <class T>
  T* Find() const {
    auto it = stepsTypes_.find(std::type_index(typeid(T)));
    return it == stepsTypes_.end() ? nullptr : static_cast<T*>(it->second);
  }

  IStartupController* startupController_;
  std::deque<Step*> steps_;
  std::map<std::type_index, Step*> stepsTypes_;
  std::map<int, Step*> stepsNumbers_;
  std::deque<std::unique_ptr<Step>> owned_;
};

}  // namespace Tavrin::Startup
