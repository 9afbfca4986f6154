#include "Plugins/PanoramicCaptureExtend/CubeToEquirect.h"

#include "Platform/Core/HandOver.h"

#include <QDebug>

#include <opencv2/imgproc.hpp>
#include <tbb/parallel_for.h>

namespace {

constexpr int BandRows = 256;
constexpr double Tolerance = 1e-7;
// Single-precision pi and its half, which the layout was made with.
constexpr double Pi = 3.1415927410125732;
constexpr double HalfPi = 1.5707963705062866;

// The top face has code 4 and the bottom face code 3; 0 is no face.
std::uint8_t CodeOf(ECubeFaceEx Face)
{
    switch (Face) {
    case ECubeFaceEx::CubeFace_PosX:
        return 1;
    case ECubeFaceEx::CubeFace_NegX:
        return 2;
    case ECubeFaceEx::CubeFace_PosY:
        return 4;
    case ECubeFaceEx::CubeFace_NegY:
        return 3;
    case ECubeFaceEx::CubeFace_PosZ:
        return 5;
    case ECubeFaceEx::CubeFace_NegZ:
        return 6;
    case ECubeFaceEx::CubeFace_MAX:
        break;
    }
    return 0;
}

struct FSample {
    std::uint8_t Code = 0;
    float Column = -1;
    float Row = -1;
};

// Where pixel (Column, Row) of a picture of Width by Height looks on a cube of faces of Side pixels.
FSample SampleOf(int Column, int Row, int Width, int Height, int Side, bool bSkipPoles)
{
    const double Theta = (2.0 * Column / Width - 1) * Pi;
    const double Phi = (2.0 * Row / Height - 1) * HalfPi;
    const double X0 = -std::cos(Theta) * std::cos(Phi);
    const double Y0 = std::sin(Phi);
    const double Z0 = std::sin(Theta) * std::cos(Phi);
    const double Reciprocal = 1 / std::max({std::abs(Y0), std::abs(X0), std::abs(Z0)});
    const double X = X0 * Reciprocal, Y = Y0 * Reciprocal, Z = Z0 * Reciprocal;
    if (bSkipPoles && std::abs(std::abs(Y) - 1) <= Tolerance)
        return {};
    struct FRule {
        bool bHolds;
        std::uint8_t Code;
        double U, V;
    };
    const FRule Rules[] = {{std::abs(X - 1) <= Tolerance, 1, (1 - Z) / 2, (Y + 1) / 2},
                           {std::abs(X + 1) <= Tolerance, 2, (Z + 1) / 2, (Y + 1) / 2},
                           {std::abs(Y - 1) <= Tolerance, 3, (X + 1) / 2, (1 - Z) / 2},
                           {std::abs(Y + 1) <= Tolerance, 4, (X + 1) / 2, (Z + 1) / 2},
                           {std::abs(Z - 1) <= Tolerance, 5, (X + 1) / 2, (Y + 1) / 2},
                           {std::abs(Z + 1) <= Tolerance, 6, (1 - X) / 2, (Y + 1) / 2}};
    for (const FRule& Rule : Rules)
        if (Rule.bHolds)
            return {Rule.Code, static_cast<float>(std::min(std::abs(Rule.U * Side), Side - 1.0)),
                    static_cast<float>(std::min(std::abs(Rule.V * Side), Side - 1.0))};
    return {};
}

void ConvertBand(cv::Mat& Output, const FFaceImages& Faces, int Side, int Top, int Rows, bool bSkipPoles)
{
    const int Width = Output.cols, Height = Output.rows;
    cv::Mat Columns(Rows, Width, CV_32F, cv::Scalar(-1)), RowsMap(Rows, Width, CV_32F, cv::Scalar(-1));
    cv::Mat Codes(Rows, Width, CV_8U, cv::Scalar(0));
    const HandOver::FLoop Loop;
    tbb::parallel_for(0, Width, Loop.Wrap([&](int Column) {
        for (int Row = 0; Row < Rows; ++Row) {
            const FSample Sample = SampleOf(Column, Top + Row, Width, Height, Side, bSkipPoles);
            Codes.at<std::uint8_t>(Row, Column) = Sample.Code;
            Columns.at<float>(Row, Column) = Sample.Column;
            RowsMap.at<float>(Row, Column) = Sample.Row;
        }
    }));
    Loop.Join();
    cv::Mat Band = Output.rowRange(Top, Top + Rows);
    cv::Mat Taken;
    for (const auto& [Face, Image] : Faces) {
        const cv::Mat Mask = Codes == CodeOf(Face);
        cv::Mat FaceColumns(Rows, Width, CV_32F, cv::Scalar(-1)), FaceRows(Rows, Width, CV_32F, cv::Scalar(-1));
        Columns.copyTo(FaceColumns, Mask);
        RowsMap.copyTo(FaceRows, Mask);
        cv::remap(Image, Taken, FaceColumns, FaceRows, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0, 0));
        cv::add(Band, Taken, Band);
    }
}

} // namespace

bool CubeToEquirect::Convert(cv::Mat& Output, const FFaceImages& Faces, bool bSkipPoles)
{
    if (Faces.empty() || Output.empty())
        return false;
    const int Side = Faces.begin()->second.rows;
    try {
        for (int Top = 0; Top < Output.rows; Top += BandRows)
            ConvertBand(Output, Faces, Side, Top, std::min(BandRows, Output.rows - Top), bSkipPoles);
    } catch (const cv::Exception& Error) {
        qWarning().noquote() << "A panorama's sphere could not be made:" << Error.what();
        return false;
    }
    return true;
}
