#pragma once
// Building and sending one server call: the route under the web host, the custom fields followed by
// the standard fields the request asks for, and the JSON answer read into the response record.
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "server/DalSettings.h"
#include "server/Records.h"
#include "server/Requests.h"
#include "server/ResponseHandler.h"
#include "server/Transport.h"

namespace Dal::Core {

// The form fields of a request, in the order they are sent. Throws DalError for a standard field
// whose setting is unset.
Orvane::Core::FormValues BuildFormFields(const Orvane::Core::MyRequest& request);

// The readable name of a record type ("Orvane::Core::GameInfoResponse").
std::string TypeNameOf(const std::type_info& type);

// Logs and builds the failure text for an answer that is not a `typeName` record.
std::string ParseFailure(const std::string& typeName, const std::string& text, const std::string& reason);

class BaseServerApi {
 public:
  template <class TRequest, class TResponse>
  static typename ResponseHandler<TResponse>::Ptr CallServerAsync(const TRequest& request) {
    auto handler = ResponseHandler<TResponse>::Create();
    Transport::DataTransportTask task;
    try {
      task.Address = Settings::WebHost() + request.ActionPath;
      task.Parameters = BuildFormFields(request);
    } catch (const DalError& e) {
      // The call fails before anything is sent.
      handler->SetException(e.what());
      return handler;
    }
    Transport::WebController::RequestToServerAsync(
        task,
        [handler](const std::string& text) {
          const std::string typeName = TypeNameOf(typeid(TResponse));
          std::string reason;
          auto json = Engine::Json::Parse(text, &reason);
          if (json) {
            try {
              TResponse record;
              record.ReadJson(*json);
              Settings::Logger().Info("handler.Data=" + text);
              Settings::Logger().Info("type of TResponse=" + typeName);
              Settings::Logger().Info("Finish=" + record.ToJson().dump());
              handler->SetResult(std::move(record));
              return;
            } catch (const Json::RecordError& e) {
              reason = e.what();
            }
          }
          handler->SetException(ParseFailure(typeName, text, reason));
        },
        [handler](const std::string& error) { handler->SetException(error); });
    return handler;
  }

  // A call about one item: "itemId" plus the given standard fields, to `route`.
  template <class TResponse>
  static typename ResponseHandler<TResponse>::Ptr ItemOperation(int itemId, const std::string& route,
                                                                Orvane::Core::Param flags) {
    Orvane::Core::SimpleRequest request(route);
    request.Params = flags;
    request.CustomValues = Orvane::Core::FormValues{{ParamNamesWeb::CapItemId, Engine::ToText(itemId)}};
    return CallServerAsync<Orvane::Core::SimpleRequest, TResponse>(request);
  }
};

}  // namespace Dal::Core
