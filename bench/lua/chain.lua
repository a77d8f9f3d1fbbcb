-- Field chains three deep, read and summed.
World = { Region = { Town = { Gold = 2, Guards = 3 }, Keep = { Gold = 5 } } }
local sum = 0
for i = 1, 100000 do
  sum = sum + World.Region.Town.Gold + World["Region"]["Keep"]["Gold"] + World.Region.Town.Guards
end
result = sum
