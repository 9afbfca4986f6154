# What ships with the application (scripts, shaders, icons) is laid out here, as it is when installed: the programs
# find it at ../share/VeloraCanvas from their own folder.
set(VELORA_SHIPPED_DIR ${PROJECT_BINARY_DIR}/share/VeloraCanvas)
set(VELORA_INSTALL_SHIPPED_DIR share/VeloraCanvas)
file(MAKE_DIRECTORY ${VELORA_SHIPPED_DIR}/Content)
file(CREATE_LINK ${PROJECT_SOURCE_DIR} ${VELORA_SHIPPED_DIR}/ProjectDir SYMBOLIC)

# The libraries that every layer may use, and the one precompiled header made of them.
add_library(VeloraBasics INTERFACE)
target_link_libraries(VeloraBasics INTERFACE Qt6::Widgets Boost::headers glm::glm nlohmann_json::nlohmann_json)
target_compile_definitions(VeloraBasics INTERFACE GLM_FORCE_CTOR_INIT QT_NO_KEYWORDS)
set(VELORA_PRECOMPILED
    <algorithm> <array> <chrono> <cmath> <functional> <map> <memory> <mutex> <optional> <ranges> <set> <span>
    <unordered_map> <variant> <vector>
    <QApplication> <QBoxLayout> <QDateTime> <QDebug> <QDir> <QImage> <QLabel> <QMouseEvent> <QPainter> <QPointer>
    <QWidget> <boost/describe.hpp> <boost/mp11.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>
    <tsl/ordered_map.h>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Precompiled.cpp CONTENT "")
add_library(VeloraPrecompiled OBJECT ${PROJECT_BINARY_DIR}/Precompiled.cpp)
target_link_libraries(VeloraPrecompiled PRIVATE VeloraBasics)
target_precompile_headers(VeloraPrecompiled PRIVATE ${VELORA_PRECOMPILED})

# Adds every folder directly below Parent that has a CMakeLists.txt.
function(velora_add_folders Parent)
    file(GLOB Lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${Parent}/*/CMakeLists.txt)
    foreach(List ${Lists})
        cmake_path(GET List PARENT_PATH Folder)
        add_subdirectory(${Folder})
    endforeach()
endfunction()

# Lets Target and whatever links it include the current folder as "<Prefix>/...", and nobody else: this is
# what makes an include against the layers fail.
function(velora_expose_headers Target Prefix)
    set(Root ${PROJECT_BINARY_DIR}/include/${Target})
    cmake_path(GET Prefix PARENT_PATH Parent)
    file(MAKE_DIRECTORY ${Root}/${Parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${Root}/${Prefix} SYMBOLIC)
    target_include_directories(${Target} PUBLIC ${Root})
endfunction()

# A static library of all sources below the current folder except Main.cpp, and except those of a folder below that
# has a list of its own.
#   velora_add_layer(<name> [PUBLIC <layers below>...] [PRIVATE <libraries kept out of its headers>...])
function(velora_add_layer Name)
    cmake_parse_arguments(PARSE_ARGV 1 Arg "" "" "PUBLIC;PRIVATE")
    file(GLOB_RECURSE Sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER Sources EXCLUDE REGEX "/Main\\.cpp$")
    file(GLOB_RECURSE Lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(List ${Lists})
        cmake_path(GET List PARENT_PATH Folder)
        list(FILTER Sources EXCLUDE REGEX "^${Folder}/")
    endforeach()
    add_library(${Name} STATIC ${Sources} ${PROJECT_BINARY_DIR}/Precompiled.cpp)
    target_link_libraries(${Name} PUBLIC VeloraBasics ${Arg_PUBLIC} PRIVATE ${Arg_PRIVATE})
    target_precompile_headers(${Name} REUSE_FROM VeloraPrecompiled)
    set_target_properties(${Name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)

    file(RELATIVE_PATH Prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^Source/" "" Prefix ${Prefix})
    velora_expose_headers(${Name} ${Prefix})
endfunction()

# Ships a file or folder of the source tree under the given path below the shipped folder. The build links it, so
# that an edit shows at the next start; an install copies it.
function(velora_ship Source Destination)
    cmake_path(ABSOLUTE_PATH Source)
    file(CREATE_LINK ${Source} ${VELORA_SHIPPED_DIR}/${Destination} SYMBOLIC)
    cmake_path(GET Destination PARENT_PATH Parent)
    if(IS_DIRECTORY ${Source})
        install(DIRECTORY ${Source}/ DESTINATION ${VELORA_INSTALL_SHIPPED_DIR}/${Destination})
    else()
        cmake_path(GET Destination FILENAME Name)
        install(FILES ${Source} DESTINATION ${VELORA_INSTALL_SHIPPED_DIR}/${Parent} RENAME ${Name})
    endif()
endfunction()

# Installs a folder that the build makes below the shipped folder.
function(velora_ship_built Folder)
    cmake_path(GET Folder PARENT_PATH Parent)
    install(DIRECTORY ${VELORA_SHIPPED_DIR}/${Folder} DESTINATION ${VELORA_INSTALL_SHIPPED_DIR}/${Parent})
endfunction()

# Whatever the application needs beside its executable hangs itself on this target.
add_custom_target(VeloraRuntime)
