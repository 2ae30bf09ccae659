#pragma once
// Registers the templates of the screens that this program has, in the order of the start-up.

class CBildschirmVerwaltung;

void RegistriereBildschirme(CBildschirmVerwaltung& verwaltung);
