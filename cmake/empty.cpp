// A layer with no sources yet still needs one translation unit to be a library.
