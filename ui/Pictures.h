#pragma once

/// @brief Registers the pictures compiled into the viewer's library (":/icons/...", the program
/// icon); a program that links the library statically needs this once before it uses them.
void EnsurePictures();
