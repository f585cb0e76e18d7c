// The ninja's movement states; the controller stores one and enters another through SetState.
#pragma once

/// JumpFinish and Falling are entry actions only: entering either stores Jumping. Standing,
/// DamagedInAir and DamagedLand are never entered by the controller.
enum class NinjaState : int {
  NONE = 0,
  Standing = 1,
  Running = 2,
  Jumping = 3,
  DoubleJumping = 4,
  JumpFinish = 5,
  QuickDown = 6,
  Sliding = 7,
  DamagedInAir = 8,
  DamagedLand = 9,
  EnemyKillJump = 10,
  Idle = 11,
  Falling = 12,
  DiveAttackLand = 13,
};

/// The state's name as the report and logs show it ("Running").
const char* NinjaStateName(NinjaState state);
