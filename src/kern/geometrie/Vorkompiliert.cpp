// The translation unit that carries the core libraries' precompiled header; no code of its own.
