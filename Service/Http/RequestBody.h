#pragma once

#include "Service/Actions/ActionCall.h"

// The parameters in a body: none, a JSON object or a multipart form. Nothing when it is malformed.
// A form's file part NAME gives its bytes under NAME and its file name under "NAME.filename".
std::optional<ParameterMap> ParseRequestBody(std::string_view ContentType, std::string_view Body);
