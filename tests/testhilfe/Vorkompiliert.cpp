// The translation unit that carries a precompiled header for the test programs; no code of its own.
