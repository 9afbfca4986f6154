#include "Platform/Streaming/PixelStreamingModule.h"

#include <map>

namespace PixelStreamingModule {
namespace {

std::map<QString, std::weak_ptr<PixelStreamer>>& Streamers()
{
    static std::map<QString, std::weak_ptr<PixelStreamer>> Known;
    return Known;
}

} // namespace

std::shared_ptr<PixelStreamer> FindStreamer(const QString& Id)
{
    const auto Found = Streamers().find(Id);
    return Found == Streamers().end() ? nullptr : Found->second.lock();
}

std::shared_ptr<PixelStreamer> CreateStreamer(const QString& Id)
{
    if (FindStreamer(Id) || !PixelStreamer::CanStream())
        return nullptr;
    auto Created = std::make_shared<PixelStreamer>(Id);
    Streamers()[Id] = Created;
    return Created;
}

} // namespace PixelStreamingModule
