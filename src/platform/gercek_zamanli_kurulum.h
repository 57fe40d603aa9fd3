// Start-up wiring of realtime to the program's backend client.
#pragma once

class ArkaUcIstemcisi;
class GercekZamanliIstemci;
class QObject;

// Creates the realtime client for `arkaUc` (its address, key and current
// access token), passes every token change on to it and makes it the
// process-wide one. Owned by `ust`, or by `arkaUc` when none is given.
GercekZamanliIstemci *gercekZamanliKur(ArkaUcIstemcisi *arkaUc, QObject *ust = nullptr);
