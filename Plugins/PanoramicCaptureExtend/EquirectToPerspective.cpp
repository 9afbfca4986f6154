#include "Plugins/PanoramicCaptureExtend/EquirectToPerspective.h"

#include "Platform/Core/HandOver.h"

#include <glm/gtc/quaternion.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/parallel_for.h>

namespace {

constexpr float Radius = 18;
constexpr float Pi = 3.1415927f;
constexpr float HalfDegree = 0.008726646f;
constexpr float Degree = 0.017453292f;

glm::mat3 Turn(float Radians, const glm::vec3& Axis)
{
    return glm::mat3_cast(glm::angleAxis(Radians, glm::normalize(Axis)));
}

} // namespace

void FEquirectToPerspective::Setup()
{
    const float RowFov = static_cast<float>(OutputRows) / static_cast<float>(OutputColumns) * Fov;
    const float Across = std::sin(Fov * HalfDegree) * 2 * Radius / std::sin((180 - Fov) * 0.5f * Degree);
    const float Down = 2 * Radius * std::sin(RowFov * HalfDegree) / std::sin((180 - RowFov) * 0.5f * Degree);
    const float StepAcross = OutputColumns > 1 ? Across / static_cast<float>(OutputColumns - 1) : 0;
    const float StepDown = OutputRows > 1 ? Down / static_cast<float>(OutputRows - 1) : 0;
    Grid.create(3, OutputRows * OutputColumns, CV_32F);
    for (int Row = 0; Row < OutputRows; ++Row)
        for (int Column = 0; Column < OutputColumns; ++Column) {
            const float X = Radius;
            const float Y = (static_cast<float>(Column) - static_cast<float>(OutputColumns - 1) * 0.5f) * StepAcross;
            const float Z = -(static_cast<float>(Row) - static_cast<float>(OutputRows - 1) * 0.5f) * StepDown;
            const float Scale = Radius / std::sqrt(X * X + Y * Y + Z * Z);
            const int Point = Row * OutputColumns + Column;
            Grid.at<float>(0, Point) = X * Scale;
            Grid.at<float>(1, Point) = Y * Scale;
            Grid.at<float>(2, Point) = Z * Scale;
        }
    GridRows = OutputRows;
    GridColumns = OutputColumns;
    GridFov = Fov;
}

void FEquirectToPerspective::Project(const cv::Mat& Source, cv::Mat& View) const
{
    // The yaw turns about up; the pitch then tilts about the turned right axis, so that a positive pitch looks up.
    const glm::mat3 Yawed = Turn(Yaw * Degree, {0, 0, 1});
    const glm::mat3 Rotation = Turn(-Pitch * Degree, Yawed[1]) * Yawed;
    const float CentreColumn = static_cast<float>(InputColumns - 1) * 0.5f;
    const float CentreRow = static_cast<float>(InputRows - 1) * 0.5f;
    cv::Mat Columns(OutputRows, OutputColumns, CV_32F), Rows(OutputRows, OutputColumns, CV_32F);
    const HandOver::FLoop Loop;
    tbb::parallel_for(0, OutputRows, Loop.Wrap([&](int Row) {
        for (int Column = 0; Column < OutputColumns; ++Column) {
            const int Point = Row * OutputColumns + Column;
            const glm::vec3 Ray =
                Rotation * glm::vec3(Grid.at<float>(0, Point), Grid.at<float>(1, Point), Grid.at<float>(2, Point));
            const float Latitude = std::asin(std::clamp(Ray.z / Radius, -1.0f, 1.0f));
            const float Longitude = std::atan2(Ray.y, Ray.x);
            Columns.at<float>(Row, Column) = CentreColumn * (1 + Longitude / Pi);
            Rows.at<float>(Row, Column) = CentreRow * (1 - 2 * Latitude / Pi);
        }
    }));
    Loop.Join();
    View.create(OutputRows, OutputColumns, Source.type());
    View.setTo(cv::Scalar::all(255));
    cv::remap(Source, View, Columns, Rows, cv::INTER_LINEAR, cv::BORDER_WRAP);
}

void FEquirectToPerspective::Project(const cv::Mat& Source, cv::Mat& View, float InFov, float InYaw, float InPitch,
                                     int InRows, int InColumns)
{
    InputRows = Source.rows;
    InputColumns = Source.cols;
    OutputRows = InRows;
    OutputColumns = InColumns;
    Fov = InFov;
    if (Grid.empty() || GridRows != OutputRows || GridColumns != OutputColumns || GridFov != Fov)
        Setup();
    Yaw = InYaw;
    Pitch = InPitch;
    Project(Source, View);
}
