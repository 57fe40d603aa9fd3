// The stock home: what a business keeps in stock and how it comes in. This is
// the home's backend file, the one of its files that names the procedures it
// calls and the fields of their answers; the widgets read its records.
//
// The home's files:
// - `stok_sayfasi`: the page "Stok" (`Sayfa::stok`), its view pills, the
//   tool that makes stock items from the products on sale and the way to the
//   suppliers.
// - `mutfak_stok`: the kitchen stock, its items, movements and recipe lines.
// - `market_stok`: the shelf stock, its pages, operations and item form;
//   `depo_terminalleri`: the warehouse terminals it opens.
// - `stok_telefon`, `telefon_kalem`: the phone goods receipts and their line
//   controls; `telefon_ortak`: the line badges both receipts and
//   differences show.
// - `teslim_farklari`: the delivery differences of the last 60 days.
// The stock kit other homes build from (`ortak/stok`) and the stock records
// several homes read (`veri/stok`) stay below the homes.
#pragma once

namespace stok_arka {}  // namespace stok_arka
