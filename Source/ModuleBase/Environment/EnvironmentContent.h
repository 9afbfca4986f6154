#pragma once

class UEnvironmentModule;
class UWorld;

// What the environment works with: the skies that can be chosen, the dome that shows them, and the level's lights.
namespace EnvironmentContent {

inline constexpr const char* SkyDomePath = "/Game/Environment/SkyDome";
// Below the shipped folder: the catalogue of the starter library, whose "skies" are offered after the built-in ones.
inline constexpr const char* LibrarySkyCatalogue = "Content/Starter/Library.json";

// The skies, the dome and the sketch look's material, under their content paths.
void RegisterAssets();
// The content that the module class gives the module.
void SetDefaults(UEnvironmentModule& Module);
// The post-process volume, the sky light and the sun, tagged "Sky", with the values that the parameters start with.
void SpawnLevelLights(UWorld& World);

} // namespace EnvironmentContent
