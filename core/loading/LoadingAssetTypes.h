#pragma once
// Makes the configuration asset classes of the core loader known to content loading
// (CoreLoaderConfigs, LoadingLogoConfig). Idempotent; the loaders of these assets call it
// themselves, so a program needs it only to read them some other way.
namespace varno {

void RegisterLoadingAssetTypes();

}  // namespace varno
