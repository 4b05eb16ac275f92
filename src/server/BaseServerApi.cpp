/*
 * Supplies the parts of a server call that do not depend on its record types: the form fields, a
 * readable type name, and the text for an unreadable answer. CallServerAsync builds the fields
 * before sending, so a DalError thrown here becomes a failed handler and no request goes out.
 */
#include "server/BaseServerApi.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Dal::Core {

using Orvane::Core::HasParam;
using Orvane::Core::Param;

Orvane::Core::FormValues BuildFormFields(const Orvane::Core::MyRequest& request) {
  // Custom values come first: two of them with the Data and Game flags give four fields, ending
  // with data, then game.
  Orvane::Core::FormValues fields = request.CustomValues.value_or(Orvane::Core::FormValues{});
  const Param flags = request.Params;
  if (HasParam(flags, Param::Data)) fields.emplace_back(ParamNamesWeb::CapData, request.ToJson().dump());
  // An unset news kit does not throw like the other settings here; it is sent as 0.
  if (HasParam(flags, Param::NewsKit)) fields.emplace_back(ParamNamesWeb::CapNewsKit, Engine::ToText(Settings::NewsKit()));
  if (HasParam(flags, Param::Store)) {
    fields.emplace_back(ParamNamesWeb::CapStoreId, Engine::ToText(static_cast<int>(Settings::MyStore())));
  }
  if (HasParam(flags, Param::Game)) fields.emplace_back(ParamNamesWeb::CapGame, Engine::ToText(Settings::MyGameType()));
  if (HasParam(flags, Param::Language)) {
    fields.emplace_back(ParamNamesWeb::CapLang, Engine::ToText(static_cast<int>(Settings::MyLanguage())));
  }
  return fields;
}

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ParseFailure(const std::string& typeName, const std::string& text, const std::string& reason) {
  const std::string message = "Ошибка при попытке распарсить ответ сервера. Ожидался: " + typeName +
                              " Получен: " + text + ". Сообщение: " + reason + " ";
  Settings::Logger().Info(message);
  return message;
}

}  // namespace Dal::Core
