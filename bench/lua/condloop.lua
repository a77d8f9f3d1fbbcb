-- A dialogue-style condition over global tables, tested in a loop at the chunk's top level.
Variable = { Gold = 25, Alarm = false, Visits = 3 }
Actor = { Player = { Visited = true, Level = 4 }, Guard = { Hostile = false } }
local passed = 0
for i = 1, 100000 do
  if Variable["Gold"] >= 10 and Actor["Player"].Visited == true and Actor.Guard.Hostile ~= true
      and Variable.Visits < 5 and Variable.Alarm == false then
    passed = passed + 1
  end
end
result = passed
