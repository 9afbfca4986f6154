#pragma once

#include <string_view>

namespace httplib {
struct Response;
}

// The page that a panorama's address opens, "Panorama/<id>", and the viewer that it loads from "Viewer/". Nothing
// of the page comes from elsewhere.
namespace PanoramaPage {

// The address of a panorama's page below the service's base address.
std::string AddressOf(std::string_view PanoramaId);

// False when the path is neither the page nor a file of its viewer.
bool Serve(std::string_view Path, httplib::Response& Response);

} // namespace PanoramaPage
