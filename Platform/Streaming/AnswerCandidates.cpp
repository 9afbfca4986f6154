#include "Platform/Streaming/AnswerCandidates.h"

#include <gst/sdp/sdp.h>

std::optional<FAnswer> ReadAnswer(const std::string& Sdp, unsigned MostLines)
{
    GstSDPMessage* Message = nullptr;
    if (gst_sdp_message_new_from_text(Sdp.c_str(), &Message) != GST_SDP_OK)
        return std::nullopt;
    FAnswer Answer;
    for (guint Line = 0; Line < gst_sdp_message_medias_len(Message); ++Line) {
        auto* Media = const_cast<GstSDPMedia*>(gst_sdp_message_get_media(Message, Line));
        for (guint At = 0; At < gst_sdp_media_attributes_len(Media);) {
            const GstSDPAttribute* Attribute = gst_sdp_media_get_attribute(Media, At);
            if (g_strcmp0(Attribute->key, "candidate") != 0) {
                ++At;
                continue;
            }
            if (Line < MostLines)
                Answer.Candidates.push_back(
                    {std::string("candidate:") + (Attribute->value ? Attribute->value : ""), static_cast<int>(Line)});
            gst_sdp_media_remove_attribute(Media, At);
        }
    }
    gchar* Text = gst_sdp_message_as_text(Message);
    Answer.Description = Text ? Text : "";
    g_free(Text);
    gst_sdp_message_free(Message);
    return Answer;
}
