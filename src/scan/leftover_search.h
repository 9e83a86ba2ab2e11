#pragma once

// How far a scan looks: the exact rules alone, or also the related rules of the deeper
// search, whose finds are shown but never checked by default.
enum class LeftoverSearch { exact, withRelated };
