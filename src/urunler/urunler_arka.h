// The products home: what a business sells. This is the home's backend file,
// the one of its files that names the procedures it calls and the fields of
// their answers; the widgets read its records.
//
// The home's files:
// - `urunler_sayfasi`: the page "Ürünler" (`Sayfa::urunler`), its groups,
//   views, add form, photos and costs; in headquarters mode the menu
//   template.
// - `urunler_ortak`: the rules of the page and the editor that do not draw
//   (price and cost texts, contents and extras, the sample menu).
// - `urun_duzenleme`: the product editor.
// The product procedures themselves stay in `veri/urun_islemleri`, which the
// accounting home's costs read too.
#pragma once

namespace urunler_arka {}  // namespace urunler_arka
