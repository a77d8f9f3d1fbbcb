-- The same kind of condition inside a function, as a conversation's condition runs it.
Variable = { Gold = 25, Alarm = false, Visits = 3 }
Actor = { Player = { Visited = true, Level = 4 }, Guard = { Hostile = false } }
local function count(n)
  local passed = 0
  for i = 1, n do
    if Variable["Gold"] >= 10 and Actor["Player"].Visited == true and Actor.Guard.Hostile ~= true
        and Variable.Visits < 5 and Variable.Alarm == false then
      passed = passed + 1
    end
  end
  return passed
end
result = count(100000)
