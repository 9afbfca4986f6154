# What several layers use. A library that only one folder needs is found in that folder.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network OpenGL Qml Svg Test)
find_package(Boost 1.81 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(TBB REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

# Qt's own definitions name each test's folder, which would rule out a shared precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Only the image modules of OpenCV are installed, and they come without a package configuration.
find_path(OpenCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
add_library(VeloraOpenCV INTERFACE)
target_include_directories(VeloraOpenCV SYSTEM INTERFACE ${OpenCV_INCLUDE_DIR})
foreach(Module core imgproc imgcodecs)
    find_library(OpenCV_${Module}_LIBRARY opencv_${Module} REQUIRED)
    target_link_libraries(VeloraOpenCV INTERFACE ${OpenCV_${Module}_LIBRARY})
endforeach()
