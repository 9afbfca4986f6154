#include "Module/Scene/SceneModule.h"

#include "Module/Scene/SceneInputWork.h"

USceneModule::USceneModule() : IInputWorkBase(EInputWorkType::Scene, std::make_shared<SceneInputWork>()) {}
