#pragma once
// The errand ambushes both scene controllers start (the overworld's DaDitu and the place
// scenes' ZScene): the enemies of an intelligence or an escort ambush, their strength by the
// day counter, and the battle they start.
namespace yuguai {

/// The enemies' strength ratio by the day counter, for each errand.
float QingbaoBili(int jhTime);
float YunbiaoBili(int jhTime);
/// The errand is carried and has not yet seen all its ambush battles (two for intelligence,
/// three for an escort).
bool QingbaoDue();
bool YunbiaoDue();
/// Fills both sides and starts the ambush battle. False, with nothing started, when not one
/// enemy could be made (the persons they copy are missing from the world).
bool StartQingbao();
bool StartYunbiao();

}  // namespace yuguai
