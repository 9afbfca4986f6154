#pragma once

// Registers every layout of this layer under its content path.
void RegisterViewContent();
